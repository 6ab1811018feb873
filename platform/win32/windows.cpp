// The windows: their class and procedure, the message queue, timers, and
// what the process asks of the system through them.
#include "platform/messages.h"
#include "platform/win32/automation.h"
#include "platform/win32/dpi.h"
#include "platform/win32/draw.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32.h"

#include <shellapi.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat::win32 {

namespace {

WindowHandler* handlerOf(HWND window) {
    return reinterpret_cast<WindowHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A receiver that has not answered by then is taken as not there.
constexpr UINT SendDataTimeout = 10000;

struct FreeLocal {
    void operator()(LPWSTR* memory) const { LocalFree(memory); }
};
using OwnedArgumentList = Owned<LPWSTR*, FreeLocal>;

// Every window of the program: the handler takes the message, and no
// exception leaves it (its entry is noexcept).
LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        if ((create->style & WS_CHILD) == 0)
            scaleFrameWithDpi(window);
    }
    WindowHandler* handler = handlerOf(window);
    if (!handler)
        return DefWindowProcW(window, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT:
        paintBuffered(window, *handler);
        return 0;
    case WM_DPICHANGED: {
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        Rect suggested{r.left, r.top, r.right - r.left, r.bottom - r.top};
        return handler->handleMessage(windowId(window), msg, wParam,
                                      reinterpret_cast<LPARAM>(&suggested));
    }
    case WM_COPYDATA: {
        const auto& sent = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const std::uint8_t*>(sent.lpData);
        CopyData data{sent.dwData, {bytes, bytes ? sent.cbData : 0}};
        return handler->handleMessage(windowId(window), msg, wParam,
                                      reinterpret_cast<LPARAM>(&data));
    }
    case WM_GETOBJECT:
        // A window that has been announced answers UI Automation itself.
        if (const auto answer = automationAnswer(window, wParam, lParam))
            return *answer;
        return handler->handleMessage(windowId(window), msg, wParam, lParam);
    case WM_DESTROY:
        dropAutomation(window);
        return handler->handleMessage(windowId(window), msg, wParam, lParam);
    case WM_NCDESTROY: {
        // The handler's last message: nothing reaches it after this one.
        const LRESULT result = handler->handleMessage(windowId(window), msg, wParam, lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return result;
    }
    default:
        return handler->handleMessage(windowId(window), msg, wParam, lParam);
    }
}

class Win32Windows final : public Windows {
  public:
    WindowId createWindow(const WindowParams& params, WindowHandler& handler) override {
        registerClass(params.className);
        DWORD style = styleOf(params.kind);
        DWORD exStyle = exStyleOf(params.kind);
        if (params.disabled)
            style |= WS_DISABLED;
        if (params.topmost)
            exStyle |= WS_EX_TOPMOST;
        const Rect& b = params.bounds;
        HWND window = CreateWindowExW(exStyle, wideFromUtf8(params.className).c_str(),
                                      wideFromUtf8(params.caption).c_str(), style, b.left, b.top,
                                      b.width, b.height, hwnd(params.owner), nullptr,
                                      GetModuleHandleW(nullptr), &handler);
        if (!window)
            recordFailure("CreateWindowExW");
        if (window && params.topmost)
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return windowId(window);
    }

    void destroyWindow(WindowId window) override { DestroyWindow(hwnd(window)); }
    bool windowExists(WindowId window) override { return IsWindow(hwnd(window)) != 0; }

    void showWindow(WindowId window, ShowMode mode) override {
        const int command = mode == ShowMode::Hide             ? SW_HIDE
                            : mode == ShowMode::ShowNoActivate ? SW_SHOWNOACTIVATE
                                                               : SW_SHOWNORMAL;
        ShowWindow(hwnd(window), command);
    }

    void spendStartShowState(WindowId window) override {
        // Where the starter asked for a show state, the command of "the first
        // time an application calls ShowWindow" is ignored for it; which call
        // that is (a hide? the first show of a window that looks like the
        // main one?) is Windows' own guess. SW_SHOWDEFAULT takes the state
        // by name, so it is spent here whatever the guess.
        STARTUPINFOW start{};
        GetStartupInfoW(&start);
        if ((start.dwFlags & STARTF_USESHOWWINDOW) == 0)
            return;
        const HWND w = hwnd(window);
        ShowWindow(w, SW_SHOWDEFAULT);
        // A minimised owner hides the windows it owns.
        if (IsIconic(w))
            ShowWindow(w, SW_SHOWNOACTIVATE);
        ShowWindow(w, SW_HIDE);
    }

    void setCaption(WindowId window, const std::string& caption) override {
        SetWindowTextW(hwnd(window), wideFromUtf8(caption).c_str());
    }

    void bringToTop(WindowId window) override {
        SetWindowPos(hwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void setWindowBounds(WindowId window, const Rect& b) override {
        SetWindowPos(hwnd(window), nullptr, b.left, b.top, b.width, b.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    Rect windowBounds(WindowId window) override {
        RECT r{};
        GetWindowRect(hwnd(window), &r);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    Size clientSize(WindowId window) override {
        RECT r{};
        GetClientRect(hwnd(window), &r);
        return {r.right, r.bottom};
    }

    void enableWindow(WindowId window, bool enable) override { EnableWindow(hwnd(window), enable); }
    bool isWindowEnabled(WindowId window) override { return IsWindowEnabled(hwnd(window)) != 0; }

    std::string caption(WindowId window) override { return utf8FromWide(windowText(hwnd(window))); }

    WindowId enabledOwnedWindow(WindowId owner) override {
        // The top-level windows from the top down (GW_ENABLEDPOPUP is not
        // there under Wine).
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
            if (GetWindow(w, GW_OWNER) == hwnd(owner) && IsWindowVisible(w) && IsWindowEnabled(w))
                return windowId(w);
        return 0;
    }
    void invalidate(WindowId window) override { InvalidateRect(hwnd(window), nullptr, FALSE); }
    WindowId activeWindow() override { return windowId(GetActiveWindow()); }
    void setActiveWindow(WindowId window) override { SetActiveWindow(hwnd(window)); }
    bool setForegroundWindow(WindowId window) override {
        return SetForegroundWindow(hwnd(window)) != 0;
    }

    std::intptr_t defWindowProc(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) override {
        return DefWindowProcW(hwnd(window), msg, wParam, lParam);
    }

    std::intptr_t sendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return SendMessageW(hwnd(window), msg, wParam, lParam);
    }

    bool postMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return PostMessageW(hwnd(window), msg, wParam, lParam) != 0;
    }

    void postQuitMessage(int exitCode) override { PostQuitMessage(exitCode); }

    bool getMessage(Message& msg) override {
        MSG m;
        // -1 (an invalid call) cannot happen with a null window filter.
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        msg = from(m);
        return got > 0;
    }

    bool peekMessage(Message& msg) override {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            return false;
        msg = from(m);
        return true;
    }

    void dispatchMessage(const Message& msg) override {
        MSG m{hwnd(msg.window), msg.msg, msg.wParam, msg.lParam, 0, {}};
        // Unicode windows: a character arrives as a UTF-16 unit, one outside
        // the basic plane as two.
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }

    std::uint32_t registerWindowMessage(const std::string& name) override {
        return RegisterWindowMessageW(wideFromUtf8(name).c_str());
    }

    void broadcastMessage(std::uint32_t msg) override { PostMessageW(HWND_BROADCAST, msg, 0, 0); }

    void admitMessage(WindowId window, std::uint32_t msg) override {
        // Windows 7 on; Vista has only the process-wide filter.
        static const auto changeFilter = systemFunction<lookup::ChangeWindowMessageFilterEx>();
        if (changeFilter)
            changeFilter(hwnd(window), msg, MSGFLT_ALLOW, nullptr);
    }

    WindowId findWindow(const std::string& className, const std::string& caption) override {
        return windowId(
            FindWindowW(wideFromUtf8(className).c_str(), wideFromUtf8(caption).c_str()));
    }

    bool sendData(WindowId window, WindowId from, std::uintptr_t tag,
                  std::span<const std::uint8_t> data) override {
        // The system copies the bytes across and gives the receiver its own
        // view of them; it only reads them.
        COPYDATASTRUCT sent{tag, static_cast<DWORD>(data.size()),
                            const_cast<std::uint8_t*>(data.data())};
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(hwnd(window), WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd(from)),
                                reinterpret_cast<LPARAM>(&sent), SMTO_ABORTIFHUNG, SendDataTimeout,
                                &answer) == 0) {
            recordFailure("SendMessageTimeoutW");
            return false;
        }
        return answer != 0;
    }

    void allowForeground(WindowId window) override {
        DWORD process = 0;
        if (GetWindowThreadProcessId(hwnd(window), &process) != 0)
            AllowSetForegroundWindow(process);
    }

    void keepOutOfCaptures(WindowId window) override {
        // Before Windows 10 version 2004 (build 19041) this affinity acts as
        // WDA_MONITOR, which leaves a black box in the capture: there the
        // window is left as it is. The manifest lets Windows tell its build.
        static const bool excludes = [] {
            OSVERSIONINFOEXW wanted{};
            wanted.dwOSVersionInfoSize = sizeof wanted;
            wanted.dwBuildNumber = 19041;
            return VerifyVersionInfoW(&wanted, VER_BUILDNUMBER,
                                      VerSetConditionMask(0, VER_BUILDNUMBER, VER_GREATER_EQUAL)) !=
                   FALSE;
        }();
        if (excludes && !SetWindowDisplayAffinity(hwnd(window), WDA_EXCLUDEFROMCAPTURE))
            recordFailure("SetWindowDisplayAffinity");
    }

    bool setTimer(WindowId window, std::uintptr_t timerId, std::uint32_t milliseconds) override {
        if (SetTimer(hwnd(window), timerId, milliseconds, nullptr) != 0)
            return true;
        recordFailure("SetTimer");
        return false;
    }

    void killTimer(WindowId window, std::uintptr_t timerId) override {
        KillTimer(hwnd(window), timerId);
    }

    Size frameSize(WindowKind kind, Size client, int dpi) override {
        return frameSizeAtDpi(styleOf(kind), exStyleOf(kind), client, dpi);
    }

    int windowDpi(WindowId window) override { return dpiOfWindow(hwnd(window)); }

    int systemMetric(int index, int dpi) override { return systemMetricAtDpi(index, dpi); }

    std::vector<Monitor> monitors() override { return allMonitors(); }

    Monitor monitorOfWindow(WindowId window) override {
        return describeMonitor(MonitorFromWindow(hwnd(window), MONITOR_DEFAULTTONEAREST));
    }

    Monitor monitorAt(Point point) override {
        return describeMonitor(MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTONEAREST));
    }

    Point cursorPos() override {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }

    Rgb sysColor(int index) override { return GetSysColor(index); }

    Size textExtent(WindowId window, const Font& font, const std::string& text) override {
        WindowDc dc(hwnd(window));
        OwnedFont hfont = makeFont(font);
        Selected selected(dc.get(), hfont.get());
        SIZE size{};
        const std::wstring wide = wideFromUtf8(text);
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return {size.cx, size.cy};
    }

    int messageBox(WindowId owner, const std::string& text, const std::string& caption,
                   std::uint32_t flags) override {
        const int chosen = MessageBoxW(hwnd(owner), wideFromUtf8(text).c_str(),
                                       wideFromUtf8(caption).c_str(), flags);
        if (chosen == 0)
            recordFailure("MessageBoxW");
        return chosen;
    }

    std::uintptr_t loadIcon(const std::string& resourceName, int size) override {
        if (size == 0)
            return toNumber(loadImage(resourceName, IMAGE_ICON, 0, LR_DEFAULTSIZE | LR_SHARED));
        auto [it, added] = icons_.try_emplace({resourceName, size});
        if (added)
            it->second = loadSizedIcon(resourceName, size);
        return toNumber(it->second.get());
    }

    std::vector<std::string> commandArguments() override {
        int count = 0;
        const OwnedArgumentList words(CommandLineToArgvW(GetCommandLineW(), &count));
        if (!words) {
            recordFailure("CommandLineToArgvW");
            return {};
        }
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i)
            arguments.push_back(utf8FromWide(words.get()[i]));
        return arguments;
    }

    std::string moduleFileName() override {
        // The wide call: the ANSI one turns every character its code page
        // lacks (a user name in another script) into '?'.
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                return utf8FromWide(path);
            }
            path.resize(path.size() * 2);
        }
    }

    bool claimName(const std::string& name) override {
        OwnedHandle mutex(CreateMutexW(nullptr, FALSE, wideFromUtf8(name).c_str()));
        if (!mutex) {
            recordFailure("CreateMutexW");
            // A copy of higher integrity holds it, and its object is not
            // ours to open. A name taken by an object of another kind is no
            // copy of this program: the claim counts as made.
            return GetLastError() != ERROR_ACCESS_DENIED;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS)
            return false;
        claims_.push_back(std::move(mutex));
        return true;
    }

    [[noreturn]] void exitProcess(int exitCode) override {
        ExitProcess(static_cast<UINT>(exitCode));
    }

  private:
    static DWORD styleOf(WindowKind kind) {
        switch (kind) {
        case WindowKind::Child:
            return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        case WindowKind::Dialog:
            // A single fixed frame: the caption shows the class's icon,
            // which the modal-dialog frame would hide.
            return WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
        default:
            return WS_POPUP | WS_CLIPCHILDREN;
        }
    }

    static DWORD exStyleOf(WindowKind kind) {
        return kind == WindowKind::Utility ? WS_EX_TOOLWINDOW : 0;
    }

    static Message from(const MSG& m) {
        return {windowId(m.hwnd), m.message, m.wParam, static_cast<std::intptr_t>(m.lParam)};
    }

    void registerClass(const std::string& name) {
        if (!registered_.insert(name).second)
            return;
        const std::wstring wideName = wideFromUtf8(name);
        WNDCLASSW wc{};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        // IDC_ARROW is a number in a pointer, the same for either form.
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
        wc.lpszClassName = wideName.c_str();
        RegisterClassW(&wc);
    }

    // The icon image nearest the size, scaled by the system where it has
    // none of that size.
    static OwnedIcon loadSizedIcon(const std::string& resourceName, int size) {
        return OwnedIcon(static_cast<HICON>(loadImage(resourceName, IMAGE_ICON, size, 0)));
    }

    std::set<std::string> registered_;
    std::vector<OwnedHandle> claims_; // held until the process ends
    std::map<std::pair<std::string, int>, OwnedIcon> icons_;
};

} // namespace

std::unique_ptr<Windows> makeWindows() {
    return std::make_unique<Win32Windows>();
}

} // namespace plat::win32
