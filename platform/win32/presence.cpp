#include "platform/presence.h"

#include "platform/win32/automation.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <mmsystem.h>

#include <map>

namespace plat::win32 {

namespace {

Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

constexpr DWORD NotifyForThisSession = 0;

// As winnt.h defines them, whose storage is in a library the program does
// not link. GUID_SESSION_DISPLAY_STATUS (from Windows 8): the display of the
// program's session, off, on or dimmed; GUID_MONITOR_POWER_ON: the console's
// monitor, off or on.
constexpr GUID SessionDisplayStatus = {
    0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
constexpr GUID MonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

const GUID& settingOf(DisplayNotice notice) {
    return notice == DisplayNotice::SessionDisplay ? SessionDisplayStatus : MonitorPowerOn;
}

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
        // Looked up when first needed (the shell's state arrived with
        // Vista), so that the exe still loads where it is missing.
        static const auto query = loadedFunction<lookup::SHQueryUserNotificationState>();
        QUERY_USER_NOTIFICATION_STATE state{};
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
        // Windows counts the days of the week from Sunday.
        return {now.wHour, now.wMinute, now.wSecond, (now.wDayOfWeek + 6) % 7};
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
        // The session service is no import of the program's: its library is
        // loaded when first needed.
        static const auto registerSession =
            loadedFunction<lookup::WTSRegisterSessionNotification>();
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
            loadedFunction<lookup::WTSUnRegisterSessionNotification>();
        if (unregisterSession)
            unregisterSession(hwnd(window));
    }

    WindowsVersion windowsVersion() override {
        // The manifest names every Windows up to 10, so the system tells
        // its own version, not the one of Windows 8.
        OSVERSIONINFOEXW info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
            return {};
        return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
                static_cast<int>(info.dwBuildNumber), utf8FromWide(info.szCSDVersion)};
    }

    std::uintptr_t watchDisplay(WindowId window, DisplayNotice notice) override {
        return toNumber(RegisterPowerSettingNotification(hwnd(window), &settingOf(notice),
                                                         DEVICE_NOTIFY_WINDOW_HANDLE));
    }

    void unwatchDisplay(std::uintptr_t watch) override {
        UnregisterPowerSettingNotification(fromNumber<HPOWERNOTIFY>(watch));
    }

    std::optional<DisplayState> displayChange(std::intptr_t setting) override {
        const auto* change =
            fromNumber<const POWERBROADCAST_SETTING*>(static_cast<std::uintptr_t>(setting));
        if (!change ||
            (!IsEqualGUID(change->PowerSetting, SessionDisplayStatus) &&
             !IsEqualGUID(change->PowerSetting, MonitorPowerOn)) ||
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
    }

    bool screenReaderRunning() override {
        BOOL running = FALSE;
        return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
    }

    // For screen readers that follow UI Automation rather than the alert.
    void announce(WindowId window) override { announceText(hwnd(window)); }

    void playSound(const std::string& sound) override {
        // Loaded at the first sound: a run without one never maps it.
        static const auto play = loadedFunction<lookup::PlaySoundW>();
        // Neither an alias nor a file name said: the name of a system sound
        // is looked for first, then a file of that name.
        if (play && !play(wideFromUtf8(sound).c_str(), nullptr, SND_ASYNC | SND_NODEFAULT))
            recordFailure("PlaySoundW");
    }
};

} // namespace

std::unique_ptr<Presence> makePresence() {
    return std::make_unique<Win32Presence>();
}

} // namespace plat::win32
