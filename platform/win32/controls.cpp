// The system's own controls, subclassed so that their messages reach their
// handlers first.
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32.h"

#include <commctrl.h>

#include <memory>

namespace plat::win32 {

namespace {

// Every control carries one subclass of ours, found by this procedure and id.
constexpr UINT_PTR kSubclassId = 1;

// What a control holds for as long as its window lives.
struct Subclass {
    WindowHandler* handler;
    OwnedFont font;
};

// The common controls' subclass calls, looked up when the first control is
// made rather than imported: only the settings dialog has controls, and the
// library loaded at start would cost every run memory (3 MiB under Wine).
struct SubclassCalls {
    bool complete() const { return set && get && remove && callDefault; }

    lookup::SetWindowSubclass::Type set = loadedFunction<lookup::SetWindowSubclass>();
    lookup::GetWindowSubclass::Type get = loadedFunction<lookup::GetWindowSubclass>();
    lookup::RemoveWindowSubclass::Type remove = loadedFunction<lookup::RemoveWindowSubclass>();
    lookup::DefSubclassProc::Type callDefault = loadedFunction<lookup::DefSubclassProc>();
};

const SubclassCalls& subclassCalls() {
    static const SubclassCalls calls;
    return calls;
}

LRESULT CALLBACK controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) noexcept {
    auto* sub = fromNumber<Subclass*>(data);
    const LRESULT result = sub->handler->handleMessage(windowId(window), msg, wParam, lParam);
    // The last message: the handler has had it, and nothing follows.
    if (msg == WM_NCDESTROY) {
        subclassCalls().remove(window, controlProc, kSubclassId);
        delete sub;
    }
    return result;
}

Subclass* subclassOf(HWND window) {
    const SubclassCalls& calls = subclassCalls();
    DWORD_PTR data = 0;
    if (!calls.complete() || !calls.get(window, controlProc, kSubclassId, &data))
        return nullptr;
    return fromNumber<Subclass*>(data);
}

class Win32Controls final : public Controls {
  public:
    WindowId createControl(const ControlParams& params, WindowHandler& handler) override {
        const SubclassCalls& calls = subclassCalls();
        if (!calls.complete())
            return 0;
        const wchar_t* cls = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        switch (params.kind) {
        case ControlKind::Edit:
            cls = L"EDIT";
            style |= ES_AUTOHSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case ControlKind::PushButton:
            style |= BS_PUSHBUTTON;
            break;
        case ControlKind::CheckBox:
            style |= BS_AUTOCHECKBOX;
            break;
        }
        const Rect& b = params.bounds;
        HWND window = CreateWindowExW(exStyle, cls, wideFromUtf8(params.text).c_str(), style,
                                      b.left, b.top, b.width, b.height, hwnd(params.parent),
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window) {
            recordFailure("CreateWindowExW");
            return 0;
        }
        auto sub = std::make_unique<Subclass>(Subclass{&handler, makeFont(params.font)});
        SendMessageW(window, WM_SETFONT, toNumber(sub->font.get()), FALSE);
        if (!calls.set(window, controlProc, kSubclassId, toNumber(sub.get()))) {
            recordFailure("SetWindowSubclass");
            DestroyWindow(window);
            return 0;
        }
        sub.release(); // the window owns it now, until its last message
        return windowId(window);
    }

    std::intptr_t callDefault(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        if (subclassOf(hwnd(window)))
            return subclassCalls().callDefault(hwnd(window), msg, wParam, lParam);
        return DefWindowProcW(hwnd(window), msg, wParam, lParam);
    }

    void setFont(WindowId control, const Font& font) override {
        Subclass* sub = subclassOf(hwnd(control));
        if (!sub)
            return;
        OwnedFont hfont = makeFont(font);
        SendMessageW(hwnd(control), WM_SETFONT, toNumber(hfont.get()), TRUE);
        sub->font = std::move(hfont); // the old one goes once no longer selected
    }

    void setText(WindowId control, const std::string& text) override {
        SetWindowTextW(hwnd(control), wideFromUtf8(text).c_str());
    }

    std::string text(WindowId control) override { return utf8FromWide(windowText(hwnd(control))); }

    // A Unicode edit counts the limit in UTF-16 units.
    void setMaxLength(WindowId control, int length) override {
        SendMessageW(hwnd(control), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
    }

    void selectAll(WindowId control) override { SendMessageW(hwnd(control), EM_SETSEL, 0, -1); }

    void setChecked(WindowId control, bool checked) override {
        SendMessageW(hwnd(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    bool checked(WindowId control) override {
        return SendMessageW(hwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void setFocus(WindowId window) override { SetFocus(hwnd(window)); }
    WindowId focus() override { return windowId(GetFocus()); }
    void setCapture(WindowId window) override { SetCapture(hwnd(window)); }
    void releaseCapture() override { ReleaseCapture(); }
    bool keyDown(int virtualKey) override { return GetKeyState(virtualKey) < 0; }
    void beep() override { MessageBeep(0); }

    // The seam's separator is one byte: where the locale's is several
    // characters, or one beyond ASCII, the point stays.
    char decimalSeparator() override {
        wchar_t separator[4] = {};
        const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
        if (length == 2 && separator[0] < 0x80)
            return static_cast<char>(separator[0]);
        return '.';
    }
};

} // namespace

std::unique_ptr<Controls> makeControls() {
    return std::make_unique<Win32Controls>();
}

} // namespace plat::win32
