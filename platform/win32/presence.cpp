#include "platform/presence.h"

#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <map>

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

bool isShellWindow(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow())
        return true;
    // The desktop's icons live in a "WorkerW" window that comes to the front
    // when the user clicks the desktop.
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "WorkerW") == 0 || lstrcmpA(name, "Progman") == 0;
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
        RECT bounds{};
        GetWindowRect(window, &bounds);
        front.bounds = toRect(bounds);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            front.monitor = toRect(monitor.rcMonitor);
        return front;
    }

    std::uint32_t tickCount() override { return GetTickCount(); }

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

    bool watchSession(WindowId window) override {
        static const auto registerSession =
            loadedFunction<RegisterSession>("wtsapi32.dll", "WTSRegisterSessionNotification");
        return registerSession && registerSession(hwnd(window), NotifyForThisSession);
    }

    void unwatchSession(WindowId window) override {
        static const auto unregisterSession =
            loadedFunction<UnregisterSession>("wtsapi32.dll", "WTSUnRegisterSessionNotification");
        if (unregisterSession)
            unregisterSession(hwnd(window));
    }

    void raiseAlert(WindowId window) override {
        // The window's client object, which takes its name from the window's
        // text (Wine's window object has no name).
        NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd(window), OBJID_CLIENT, CHILDID_SELF);
    }
};

} // namespace

std::unique_ptr<Presence> makePresence() {
    return std::make_unique<Win32Presence>();
}

} // namespace plat::win32
