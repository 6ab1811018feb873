#include "platform/win32/win32.h"

#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/win32/automation.h"
#include "platform/win32/handles.h"
#include "platform/win32/shell.h"
#include "platform/win32/text.h"

#include <shellapi.h>
#include <shellscalingapi.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat::win32 {

OwnedFont makeFont(const Font& font) {
    // The face name fills a LOGFONTW's 32 units with its null.
    const std::wstring face = cutAtCharacter(wideFromUtf8(font.name), LF_FACESIZE - 1);
    return OwnedFont(CreateFontW(
        font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(font.charset),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
}

namespace {

WindowHandler* handlerOf(HWND window) {
    return reinterpret_cast<WindowHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// An image among the exe's resources.
HANDLE loadImage(const std::string& resourceName, UINT type, int size, UINT flags) {
    return LoadImageW(GetModuleHandleW(nullptr), wideFromUtf8(resourceName).c_str(), type, size,
                      size, flags);
}

RECT toRECT(const Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

class GdiCanvas final : public Canvas {
  public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}

    void fillRect(const Rect& r, Rgb colour) override {
        OwnedBrush brush(CreateSolidBrush(colour));
        RECT rc = toRECT(r);
        FillRect(dc_, &rc, brush.get());
    }

    void frameRect(const Rect& r, Rgb colour, int width) override {
        OwnedBrush brush(CreateSolidBrush(colour));
        for (int inset = 0; inset < width; ++inset) {
            RECT rc =
                toRECT({r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset});
            FrameRect(dc_, &rc, brush.get());
        }
    }

    void drawText(const Rect& r, const std::string& text, const Font& font, Rgb colour,
                  TextAlign align) override {
        OwnedFont hfont = makeFont(font);
        Selected selected(dc_, hfont.get());
        SetTextColor(dc_, colour);
        SetBkMode(dc_, TRANSPARENT);
        UINT format = DT_TOP | DT_SINGLELINE | DT_EXPANDTABS;
        format |= align == taCenter ? DT_CENTER : align == taRight ? DT_RIGHT : DT_LEFT;
        RECT rc = toRECT(r);
        const std::wstring wide = wideFromUtf8(text);
        DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &rc, format);
    }

    void drawBitmap(const Rect& r, const std::string& resourceName) override {
        OwnedBitmap bitmap(static_cast<HBITMAP>(loadImage(resourceName, IMAGE_BITMAP, 0, 0)));
        if (!bitmap)
            return;
        BITMAP info{};
        GetObjectW(bitmap.get(), sizeof info, &info);
        OwnedDc source(CreateCompatibleDC(dc_));
        Selected selected(source.get(), bitmap.get());
        drawScaled(source.get(), {info.bmWidth, info.bmHeight}, r);
    }

  private:
    // Pixel art keeps its look: copied at its own size, blocky at whole
    // factors; at others blown up blocky to the next whole factor and then
    // averaged down, which keeps edges sharp without pixels of uneven size.
    void drawScaled(HDC source, Size size, const Rect& r) {
        if (r.width == size.width && r.height == size.height) {
            BitBlt(dc_, r.left, r.top, r.width, r.height, source, 0, 0, SRCCOPY);
            return;
        }
        if (r.width % size.width == 0 && r.height % size.height == 0) {
            SetStretchBltMode(dc_, COLORONCOLOR);
            StretchBlt(dc_, r.left, r.top, r.width, r.height, source, 0, 0, size.width, size.height,
                       SRCCOPY);
            return;
        }
        const int factor = std::max((r.width + size.width - 1) / size.width,
                                    (r.height + size.height - 1) / size.height);
        const Size big{size.width * factor, size.height * factor};
        OwnedDc blocky(CreateCompatibleDC(dc_));
        OwnedBitmap bitmap(CreateCompatibleBitmap(dc_, big.width, big.height));
        Selected selected(blocky.get(), bitmap.get());
        SetStretchBltMode(blocky.get(), COLORONCOLOR);
        StretchBlt(blocky.get(), 0, 0, big.width, big.height, source, 0, 0, size.width, size.height,
                   SRCCOPY);
        SetStretchBltMode(dc_, HALFTONE);
        SetBrushOrgEx(dc_, 0, 0, nullptr);
        StretchBlt(dc_, r.left, r.top, r.width, r.height, blocky.get(), 0, 0, big.width, big.height,
                   SRCCOPY);
    }

    HDC dc_;
};

// Paints the whole client area off screen, then copies it in one go.
void paintBuffered(HWND window, WindowHandler& handler) noexcept {
    const PaintContext paint(window);
    RECT client;
    GetClientRect(window, &client);
    OwnedDc buffer(CreateCompatibleDC(paint.get()));
    OwnedBitmap bitmap(CreateCompatibleBitmap(paint.get(), client.right, client.bottom));
    Selected selected(buffer.get(), bitmap.get());
    GdiCanvas canvas(buffer.get());
    handler.paint(canvas);
    BitBlt(paint.get(), 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
}

// Under per-monitor awareness v1 (Windows 10 1607, where the manifest's
// PerMonitorV2 is not known yet) the system scales a top-level window's
// frame and caption with its monitor's DPI only when asked, and only while
// the window is being created. Version 2 does so by itself; with any other
// awareness the call would fail.
void scaleFrameWithDpi(HWND window) {
    using GetAwareness = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AreEqual = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
    using EnableScaling = BOOL(WINAPI*)(HWND);
    static const auto awarenessOf =
        systemFunction<GetAwareness>("user32.dll", "GetWindowDpiAwarenessContext");
    static const auto areEqual =
        systemFunction<AreEqual>("user32.dll", "AreDpiAwarenessContextsEqual");
    static const auto enableScaling =
        systemFunction<EnableScaling>("user32.dll", "EnableNonClientDpiScaling");
    if (awarenessOf && areEqual && enableScaling &&
        areEqual(awarenessOf(window), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
        enableScaling(window);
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

} // namespace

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
        using ChangeFilter = BOOL(WINAPI*)(HWND, UINT, DWORD, CHANGEFILTERSTRUCT*);
        static const auto changeFilter =
            systemFunction<ChangeFilter>("user32.dll", "ChangeWindowMessageFilterEx");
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
        using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
        static const auto adjustForDpi =
            systemFunction<AdjustForDpi>("user32.dll", "AdjustWindowRectExForDpi");
        RECT r{0, 0, client.width, client.height};
        if (adjustForDpi)
            adjustForDpi(&r, styleOf(kind), FALSE, exStyleOf(kind), static_cast<UINT>(dpi));
        else
            AdjustWindowRectEx(&r, styleOf(kind), FALSE, exStyleOf(kind));
        return {r.right - r.left, r.bottom - r.top};
    }

    int windowDpi(WindowId window) override {
        using GetDpiForWindow = UINT(WINAPI*)(HWND);
        using GetDpiForSystem = UINT(WINAPI*)();
        static const auto forWindow =
            systemFunction<GetDpiForWindow>("user32.dll", "GetDpiForWindow");
        static const auto forSystem =
            systemFunction<GetDpiForSystem>("user32.dll", "GetDpiForSystem");
        UINT dpi = 0;
        if (window != 0 && forWindow)
            dpi = forWindow(hwnd(window));
        else if (window != 0)
            dpi = monitorDpi(MonitorFromWindow(hwnd(window), MONITOR_DEFAULTTONEAREST));
        else if (forSystem)
            dpi = forSystem();
        if (dpi != 0)
            return static_cast<int>(dpi);
        // Windows 7 has one DPI for all screens, the system's.
        WindowDc dc(hwnd(window));
        return GetDeviceCaps(dc.get(), LOGPIXELSY);
    }

    int systemMetric(int index, int dpi) override {
        using MetricsForDpi = int(WINAPI*)(int, UINT);
        static const auto forDpi =
            systemFunction<MetricsForDpi>("user32.dll", "GetSystemMetricsForDpi");
        return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
    }

    std::vector<Monitor> monitors() override {
        std::vector<Monitor> found;
        EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
        std::stable_partition(found.begin(), found.end(),
                              [](const Monitor& m) { return m.primary; });
        return found;
    }

    Monitor monitorOfWindow(WindowId window) override {
        return describe(MonitorFromWindow(hwnd(window), MONITOR_DEFAULTTONEAREST));
    }

    Monitor monitorAt(Point point) override {
        return describe(MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTONEAREST));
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

    // The DPI of a monitor, from Windows 8.1 on; 0 where the shell cannot
    // tell (Windows 7, where every monitor has the system's).
    static UINT monitorDpi(HMONITOR monitor) {
        using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
        // Looked up only here, so that shcore is loaded only for what
        // needs a monitor's own DPI.
        static const auto forMonitor =
            loadedFunction<GetDpiForMonitor>("shcore.dll", "GetDpiForMonitor");
        UINT dpiX = 0;
        UINT dpiY = 0;
        if (!forMonitor || FAILED(forMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
            return 0;
        return dpiY;
    }

    static BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the list monitors() passes
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(describe(monitor));
        return TRUE;
    }

    static Monitor describe(HMONITOR monitor) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info))
            recordFailure("GetMonitorInfoW");
        const auto rect = [](const RECT& r) {
            return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
        };
        UINT dpi = monitorDpi(monitor);
        if (dpi == 0) {
            WindowDc dc(nullptr);
            dpi = static_cast<UINT>(GetDeviceCaps(dc.get(), LOGPIXELSY));
        }
        return {rect(info.rcMonitor), rect(info.rcWork), static_cast<int>(dpi),
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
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

Win32Platform::Win32Platform()
    : windows_(std::make_unique<Win32Windows>()), controls_(makeControls()),
      dialogs_(makeDialogs()), registry_(makeRegistry()), shell_(std::make_unique<Win32Shell>()),
      presence_(makePresence()) {
    // Every DLL loaded from now on, and its dependencies, from the system
    // folder only, where Windows can (see loadSystemLibrary).
    if (const auto restrictSearch = setDefaultDllDirectories())
        restrictSearch(LOAD_LIBRARY_SEARCH_SYSTEM32);
    install(this);
}

Win32Platform::~Win32Platform() {
    install(nullptr);
}

Windows& Win32Platform::windows() {
    return *windows_;
}
Controls& Win32Platform::controls() {
    return *controls_;
}
Dialogs& Win32Platform::dialogs() {
    return *dialogs_;
}

Registry& Win32Platform::registry() {
    return *registry_;
}
Shell& Win32Platform::shell() {
    return *shell_;
}
Presence& Win32Platform::presence() {
    return *presence_;
}
Log& Win32Platform::log() {
    return processLog();
}

} // namespace plat::win32
