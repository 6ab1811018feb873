#include "platform/win32/win32.h"

#include "platform/registry.h"
#include "platform/win32/handles.h"
#include "platform/win32/shell.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat::win32 {

OwnedFont makeFont(const Font& font) {
    return OwnedFont(CreateFontA(font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 static_cast<BYTE>(font.charset), OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 font.name.c_str()));
}

namespace {

WindowHandler* handlerOf(HWND window) {
    return reinterpret_cast<WindowHandler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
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
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &rc, format);
    }

    void drawBitmap(const Rect& r, const std::string& resourceName) override {
        OwnedBitmap bitmap(static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr), resourceName.c_str(), IMAGE_BITMAP, 0, 0, 0)));
        if (!bitmap)
            return;
        BITMAP info{};
        GetObjectA(bitmap.get(), sizeof info, &info);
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

// Every window of the program: the handler takes the message, and no
// exception leaves it (its entry is noexcept).
LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WindowHandler* handler = handlerOf(window);
    if (!handler)
        return DefWindowProcA(window, msg, wParam, lParam);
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
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, msg, wParam, lParam);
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
        HWND window = CreateWindowExA(exStyle, params.className.c_str(), params.caption.c_str(),
                                      style, b.left, b.top, b.width, b.height, hwnd(params.owner),
                                      nullptr, GetModuleHandleA(nullptr), &handler);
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

    void setCaption(WindowId window, const std::string& caption) override {
        SetWindowTextA(hwnd(window), caption.c_str());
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

    std::string caption(WindowId window) override {
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd(window))) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextA(hwnd(window), text.data(), static_cast<int>(text.size()))));
        return text;
    }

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
        return DefWindowProcA(hwnd(window), msg, wParam, lParam);
    }

    std::intptr_t sendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return SendMessageA(hwnd(window), msg, wParam, lParam);
    }

    bool postMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return PostMessageA(hwnd(window), msg, wParam, lParam) != 0;
    }

    void postQuitMessage(int exitCode) override { PostQuitMessage(exitCode); }

    bool getMessage(Message& msg) override {
        MSG m;
        // -1 (an invalid call) cannot happen with a null window filter.
        const BOOL got = GetMessageA(&m, nullptr, 0, 0);
        msg = from(m);
        return got > 0;
    }

    bool peekMessage(Message& msg) override {
        MSG m;
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            return false;
        msg = from(m);
        return true;
    }

    void dispatchMessage(const Message& msg) override {
        MSG m{hwnd(msg.window), msg.msg, msg.wParam, msg.lParam, 0, {}};
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }

    std::uint32_t registerWindowMessage(const std::string& name) override {
        return RegisterWindowMessageA(name.c_str());
    }

    void broadcastMessage(std::uint32_t msg) override { PostMessageA(HWND_BROADCAST, msg, 0, 0); }

    bool setTimer(WindowId window, std::uintptr_t timerId, std::uint32_t milliseconds) override {
        return SetTimer(hwnd(window), timerId, milliseconds, nullptr) != 0;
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
        else if (window == 0 && forSystem)
            dpi = forSystem();
        if (dpi != 0)
            return static_cast<int>(dpi);
        // Before Windows 10 a process has one DPI, the one its screen has.
        WindowDc dc(hwnd(window));
        return GetDeviceCaps(dc.get(), LOGPIXELSY);
    }

    int systemMetric(int index, int dpi) override {
        using MetricsForDpi = int(WINAPI*)(int, UINT);
        static const auto forDpi =
            systemFunction<MetricsForDpi>("user32.dll", "GetSystemMetricsForDpi");
        return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
    }

    Size screenSize() override {
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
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
        GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
        return {size.cx, size.cy};
    }

    int messageBox(WindowId owner, const std::string& text, const std::string& caption,
                   std::uint32_t flags) override {
        return MessageBoxA(hwnd(owner), text.c_str(), caption.c_str(), flags);
    }

    std::uintptr_t loadIcon(const std::string& resourceName, int size) override {
        if (size == 0)
            return toNumber(LoadImageA(GetModuleHandleA(nullptr), resourceName.c_str(), IMAGE_ICON,
                                       0, 0, LR_DEFAULTSIZE | LR_SHARED));
        auto [it, added] = icons_.try_emplace({resourceName, size});
        if (added)
            it->second = loadSizedIcon(resourceName, size);
        return toNumber(it->second.get());
    }

    std::string moduleFileName() override {
        std::string path(MAX_PATH, '\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                return path;
            }
            path.resize(path.size() * 2);
        }
    }

    bool claimName(const std::string& name) override {
        OwnedHandle mutex(CreateMutexA(nullptr, FALSE, name.c_str()));
        if (mutex && GetLastError() == ERROR_ALREADY_EXISTS)
            return false;
        // A name taken by an object of another kind is no copy of this
        // program: the claim counts as made.
        if (mutex)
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
        WNDCLASSA wc{};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
        wc.lpszClassName = name.c_str();
        RegisterClassA(&wc);
    }

    // The icon image nearest the size, scaled down smoothly where the
    // system can (Vista's common controls), else by LoadImage.
    static OwnedIcon loadSizedIcon(const std::string& resourceName, int size) {
        using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
        static const auto scaleDown =
            systemFunction<ScaleDown>("comctl32.dll", "LoadIconWithScaleDown");
        const HINSTANCE module = GetModuleHandleA(nullptr);
        HICON icon = nullptr;
        const std::wstring name(resourceName.begin(), resourceName.end());
        if (!scaleDown || FAILED(scaleDown(module, name.c_str(), size, size, &icon)))
            icon = static_cast<HICON>(
                LoadImageA(module, resourceName.c_str(), IMAGE_ICON, size, size, 0));
        return OwnedIcon(icon);
    }

    std::set<std::string> registered_;
    std::vector<OwnedHandle> claims_; // held until the process ends
    std::map<std::pair<std::string, int>, OwnedIcon> icons_;
};

Win32Platform::Win32Platform()
    : windows_(std::make_unique<Win32Windows>()), controls_(makeControls()),
      dialogs_(makeDialogs()), registry_(makeRegistry()), shell_(std::make_unique<Win32Shell>()),
      presence_(makePresence()) {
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

} // namespace plat::win32
