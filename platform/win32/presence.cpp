#include "platform/presence.h"

#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <uiautomationcore.h>

#include <map>
#include <string>

namespace plat::win32 {

namespace {

Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Looked up when first needed (the shell's state arrived with Vista, the
// session service is not one of the program's imports), so that the exe
// still loads where they are missing.
using QueryNotificationState = HRESULT(WINAPI*)(int*);
using RegisterSession = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSession = BOOL(WINAPI*)(HWND);

constexpr DWORD NotifyForThisSession = 0;

// GUID_CONSOLE_DISPLAY_STATE (from Windows 8), as winnt.h defines it: its
// storage is in a library the program does not link.
constexpr GUID ConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

bool isShellWindow(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow())
        return true;
    // The desktop's icons live in a "WorkerW" window that comes to the front
    // when the user clicks the desktop.
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpW(name, L"WorkerW") == 0 || lstrcmpW(name, L"Progman") == 0;
}

std::map<HWINEVENTHOOK, std::function<void()>>& foregroundHooks() {
    static std::map<HWINEVENTHOOK, std::function<void()>> hooks;
    return hooks;
}

void CALLBACK foregroundEvent(HWINEVENTHOOK hook, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    const auto found = foregroundHooks().find(hook);
    if (found == foregroundHooks().end())
        return;
    // The handler may unhook itself while it runs.
    const std::function<void()> onChange = found->second;
    onChange();
}

class Win32Presence final : public Presence {
  public:
    NotificationState notificationState() override {
        static const auto query =
            loadedFunction<QueryNotificationState>("shell32.dll", "SHQueryUserNotificationState");
        int state = 0;
        if (!query || FAILED(query(&state)) || state < 1 || state > 7)
            return NotificationState::AcceptsNotifications;
        return static_cast<NotificationState>(state);
    }

    Foreground foreground() override {
        Foreground front;
        HWND window = GetForegroundWindow();
        if (!window)
            return front;
        front.window = windowId(window);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        front.ownProcess = process == GetCurrentProcessId();
        front.shell = isShellWindow(window);
        front.maximised = IsZoomed(window) != FALSE;
        const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        front.captioned = (style & WS_CAPTION) == WS_CAPTION;
        RECT bounds{};
        GetWindowRect(window, &bounds);
        front.bounds = toRect(bounds);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            front.monitor = toRect(monitor.rcMonitor);
        return front;
    }

    std::uint32_t tickCount() override { return GetTickCount(); }

    ClockTime localTime() override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return {now.wHour, now.wMinute, now.wSecond};
    }

    std::uint32_t lastInputTick() override {
        LASTINPUTINFO info{};
        info.cbSize = sizeof info;
        return GetLastInputInfo(&info) ? info.dwTime : GetTickCount();
    }

    std::uintptr_t hookForeground(std::function<void()> onChange) override {
        // Out of context: the system calls back from this thread's message
        // loop, so no thread and no code in other processes.
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND,
                                             nullptr, foregroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
        if (!hook)
            return 0;
        foregroundHooks()[hook] = std::move(onChange);
        return toNumber(hook);
    }

    void unhookForeground(std::uintptr_t hook) override {
        const auto handle = fromNumber<HWINEVENTHOOK>(hook);
        UnhookWinEvent(handle);
        foregroundHooks().erase(handle);
    }

    SessionWatch watchSession(WindowId window) override {
        static const auto registerSession =
            loadedFunction<RegisterSession>("wtsapi32.dll", "WTSRegisterSessionNotification");
        if (!registerSession)
            return SessionWatch::Unavailable;
        if (registerSession(hwnd(window), NotifyForThisSession))
            return SessionWatch::Watching;
        // Called before the session services have started (a program that
        // starts at logon), it fails with this error until they have.
        return GetLastError() == static_cast<DWORD>(RPC_S_INVALID_BINDING)
                   ? SessionWatch::NotYet
                   : SessionWatch::Unavailable;
    }

    void unwatchSession(WindowId window) override {
        static const auto unregisterSession =
            loadedFunction<UnregisterSession>("wtsapi32.dll", "WTSUnRegisterSessionNotification");
        if (unregisterSession)
            unregisterSession(hwnd(window));
    }

    std::uintptr_t watchDisplay(WindowId window) override {
        return toNumber(RegisterPowerSettingNotification(hwnd(window), &ConsoleDisplayState,
                                                         DEVICE_NOTIFY_WINDOW_HANDLE));
    }

    void unwatchDisplay(std::uintptr_t watch) override {
        UnregisterPowerSettingNotification(fromNumber<HPOWERNOTIFY>(watch));
    }

    std::optional<DisplayState> displayChange(std::intptr_t setting) override {
        const auto* change =
            fromNumber<const POWERBROADCAST_SETTING*>(static_cast<std::uintptr_t>(setting));
        if (!change || !IsEqualGUID(change->PowerSetting, ConsoleDisplayState) ||
            change->DataLength < sizeof(DWORD))
            return std::nullopt;
        DWORD state = 0;
        CopyMemory(&state, change->Data, sizeof state);
        if (state > static_cast<DWORD>(DisplayState::Dimmed))
            return std::nullopt;
        return static_cast<DisplayState>(state);
    }

    void raiseAlert(WindowId window) override {
        // The window's client object, which takes its name from the window's
        // text (Wine's window object has no name).
        NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd(window), OBJID_CLIENT, CHILDID_SELF);
        announce(hwnd(window));
    }

  private:
    // Screen readers that follow UI Automation rather than the alert (such as
    // Narrator) are handed the window's text to speak, from Windows 10 1709
    // on; elsewhere (and under Wine 8) the call is missing and the alert is all.
    static void announce(HWND window) {
        using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
        using RaiseNotification =
            HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
        using AllocString = BSTR(WINAPI*)(const OLECHAR*);
        using FreeString = void(WINAPI*)(BSTR);
        // NotificationKind_Other: a window came up, no item was added or
        // removed. NotificationProcessing_ImportantMostRecent: spoken at
        // once, and a newer reminder replaces one not yet spoken.
        constexpr int KindOther = 4;
        constexpr int ImportantMostRecent = 1;
        static const auto raise =
            loadedFunction<RaiseNotification>("uiautomationcore.dll", "UiaRaiseNotificationEvent");
        static const auto hostProvider =
            loadedFunction<HostProvider>("uiautomationcore.dll", "UiaHostProviderFromHwnd");
        static const auto allocString =
            loadedFunction<AllocString>("oleaut32.dll", "SysAllocString");
        static const auto freeString = loadedFunction<FreeString>("oleaut32.dll", "SysFreeString");
        if (!raise || !hostProvider || !allocString || !freeString)
            return;
        // The activity, a name no translation touches, is the window's class.
        const std::wstring text = windowText(window);
        const std::wstring activity = wideClassName(window);
        IRawElementProviderSimple* provider = nullptr;
        if (FAILED(hostProvider(window, &provider)) || !provider)
            return;
        const BSTR textString = allocString(text.c_str());
        const BSTR activityString = allocString(activity.c_str());
        if (textString && activityString)
            raise(provider, KindOther, ImportantMostRecent, textString, activityString);
        freeString(activityString); // null is allowed
        freeString(textString);
        provider->Release();
    }

    static std::wstring wideClassName(HWND window) {
        wchar_t name[256] = {};
        return {name, static_cast<std::size_t>(GetClassNameW(window, name, 256))};
    }
};

} // namespace

std::unique_ptr<Presence> makePresence() {
    return std::make_unique<Win32Presence>();
}

} // namespace plat::win32
