#include "platform/win32/automation.h"

#include "platform/win32/handles.h"

#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <map>
#include <memory>
#include <string>

namespace plat::win32 {

namespace {

// IWindowProvider, the Window pattern, which MinGW's headers lack: its
// methods in the order of its vtable.
struct WindowPattern : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetVisualState(int state) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL* idle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* can) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* can) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* modal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowVisualState(int* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowInteractionState(int* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* topmost) = 0;
};
constexpr IID WindowPatternId = {
    0x987df77b, 0xdb06, 0x4d77, {0x8f, 0x8a, 0x86, 0xa9, 0xc3, 0xbb, 0x90, 0xb9}};
constexpr int VisualStateNormal = 0;       // WindowVisualState_Normal
constexpr int InteractionStateRunning = 0; // WindowInteractionState_Running

// NotificationKind_Other: a window came up, no item was added or removed.
// NotificationProcessing_ImportantMostRecent: spoken at once, and a newer
// reminder replaces one not yet spoken.
constexpr int KindOther = 4;
constexpr int ImportantMostRecent = 1;

// As uiautomationcoreapi.h defines them, a header that does not compile as
// C++, and UIA_WindowControlTypeId, which MinGW's headers lack.
constexpr auto ElementGone = static_cast<HRESULT>(0x80040201);      // UIA_E_ELEMENTNOTAVAILABLE
constexpr auto InvalidOperation = static_cast<HRESULT>(0x80131509); // UIA_E_INVALIDOPERATION
constexpr int WindowControlType = 50032;

// Looked up at the first announcement, which loads the libraries: a run
// without a screen reader never does.
struct AutomationCalls {
    lookup::UiaReturnRawElementProvider::Type returnProvider =
        loadedFunction<lookup::UiaReturnRawElementProvider>();
    lookup::UiaHostProviderFromHwnd::Type hostProvider =
        loadedFunction<lookup::UiaHostProviderFromHwnd>();
    // Windows 10 1709 on; elsewhere (and under Wine 8) the alert is all.
    lookup::UiaRaiseNotificationEvent::Type raiseNotification =
        loadedFunction<lookup::UiaRaiseNotificationEvent>();
    lookup::SysAllocString::Type allocString = loadedFunction<lookup::SysAllocString>();
    lookup::SysFreeString::Type freeString = loadedFunction<lookup::SysFreeString>();
};

const AutomationCalls& automation() {
    static const AutomationCalls calls;
    return calls;
}

// The window's own element: a window with the Window pattern, which UI
// Automation asks of a pop-up window that raises a notification; its name
// and the rest come from its host, the system's provider for the window.
// It outlives its window only as long as a client still holds it, and then
// answers that it is gone.
class PopupProvider final : public IRawElementProviderSimple, public WindowPattern {
  public:
    explicit PopupProvider(HWND window) : window_(window) {}
    PopupProvider(const PopupProvider&) = delete;
    PopupProvider& operator=(const PopupProvider&) = delete;

    void disconnect() { window_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(id, __uuidof(IUnknown)) ||
            IsEqualIID(id, __uuidof(IRawElementProviderSimple)))
            *object = static_cast<IRawElementProviderSimple*>(this);
        else if (IsEqualIID(id, WindowPatternId))
            *object = static_cast<WindowPattern*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // UI Automation may let go from a thread of its own.
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options)
            return E_POINTER;
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override {
        if (!provider)
            return E_POINTER;
        *provider = nullptr;
        if (!window_)
            return ElementGone;
        if (pattern == UIA_WindowPatternId) {
            *provider = static_cast<WindowPattern*>(this);
            AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (!value)
            return E_POINTER;
        V_VT(value) = VT_EMPTY; // the host's, for every other property
        if (!window_)
            return ElementGone;
        if (property == UIA_ControlTypePropertyId) {
            V_VT(value) = VT_I4;
            V_I4(value) = WindowControlType;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host)
            return E_POINTER;
        *host = nullptr;
        return window_ ? automation().hostProvider(window_, host) : ElementGone;
    }

    // The pop-up has one state and takes no input: it goes by itself at the
    // end of its show.
    HRESULT STDMETHODCALLTYPE SetVisualState(int state) override {
        if (!window_)
            return ElementGone;
        return state == VisualStateNormal ? S_OK : InvalidOperation;
    }
    HRESULT STDMETHODCALLTYPE Close() override { return window_ ? InvalidOperation : ElementGone; }
    // Called from the program's own message loop, which is then idle.
    HRESULT STDMETHODCALLTYPE WaitForInputIdle(int, BOOL* idle) override {
        return answer(idle, TRUE);
    }
    HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* can) override { return answer(can, FALSE); }
    HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* can) override { return answer(can, FALSE); }
    HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* modal) override { return answer(modal, FALSE); }
    HRESULT STDMETHODCALLTYPE get_WindowVisualState(int* state) override {
        return answer(state, VisualStateNormal);
    }
    HRESULT STDMETHODCALLTYPE get_WindowInteractionState(int* state) override {
        return answer(state, InteractionStateRunning);
    }
    HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* topmost) override {
        const bool stays = window_ && (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        return answer(topmost, stays ? TRUE : FALSE);
    }

  private:
    ~PopupProvider() = default; // only Release ends it

    template <class Value> HRESULT answer(Value* out, Value value) const {
        if (!out)
            return E_POINTER;
        *out = value;
        return window_ ? S_OK : ElementGone;
    }

    LONG references_ = 1;
    HWND window_;
};

struct ReleaseProvider {
    void operator()(PopupProvider* provider) const { provider->Release(); }
};
using OwnedProvider = std::unique_ptr<PopupProvider, ReleaseProvider>;

// Those of windows that have been announced and still exist.
std::map<HWND, OwnedProvider>& providers() {
    static std::map<HWND, OwnedProvider> announced;
    return announced;
}

struct FreeText {
    void operator()(OLECHAR* text) const { automation().freeString(text); }
};
using OwnedText = std::unique_ptr<OLECHAR, FreeText>;

std::wstring className(HWND window) {
    wchar_t name[256] = {};
    return {name, static_cast<std::size_t>(GetClassNameW(window, name, 256))};
}

} // namespace

void announceText(HWND window) {
    const AutomationCalls& calls = automation();
    if (!calls.returnProvider || !calls.hostProvider)
        return;
    OwnedProvider& provider = providers()[window];
    if (!provider)
        provider.reset(new PopupProvider(window));
    if (!calls.raiseNotification || !calls.allocString || !calls.freeString)
        return;
    // The activity, a name no translation touches, is the window's class.
    const OwnedText text(calls.allocString(windowText(window).c_str()));
    const OwnedText activity(calls.allocString(className(window).c_str()));
    if (text && activity)
        calls.raiseNotification(provider.get(), KindOther, ImportantMostRecent, text.get(),
                                activity.get());
}

std::optional<LRESULT> automationAnswer(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto found = providers().find(window);
    if (found == providers().end())
        return std::nullopt;
    // Unfiltered, as UI Automation asks: it also answers Active
    // Accessibility's requests from the provider.
    return automation().returnProvider(window, wParam, lParam, found->second.get());
}

void dropAutomation(HWND window) {
    const auto found = providers().find(window);
    if (found == providers().end())
        return;
    // What UI Automation keeps of the window's provider goes with it.
    automation().returnProvider(window, 0, 0, nullptr);
    found->second->disconnect();
    providers().erase(found);
}

} // namespace plat::win32
