// The displays and their DPIs: the per-monitor awareness's calls, looked up
// where Windows has them, and the system's single DPI where it has not.
#include "platform/win32/dpi.h"

#include <algorithm>

namespace plat::win32 {

namespace {

// The DPI of a monitor, from Windows 8.1 on; 0 where the shell cannot
// tell (Windows 7, where every monitor has the system's).
UINT monitorDpi(HMONITOR monitor) {
    // Looked up only here, so that shcore is loaded only for what
    // needs a monitor's own DPI.
    static const auto forMonitor = loadedFunction<lookup::GetDpiForMonitor>();
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (!forMonitor || FAILED(forMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return 0;
    return dpiY;
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the list allMonitors() passes
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(describeMonitor(monitor));
    return TRUE;
}

} // namespace

// Under per-monitor awareness v1 (Windows 10 1607, where the manifest's
// PerMonitorV2 is not known yet) the system scales a top-level window's
// frame and caption with its monitor's DPI only when asked, and only while
// the window is being created. Version 2 does so by itself; with any other
// awareness the call would fail.
void scaleFrameWithDpi(HWND window) {
    static const auto awarenessOf = systemFunction<lookup::GetWindowDpiAwarenessContext>();
    static const auto areEqual = systemFunction<lookup::AreDpiAwarenessContextsEqual>();
    static const auto enableScaling = systemFunction<lookup::EnableNonClientDpiScaling>();
    if (awarenessOf && areEqual && enableScaling &&
        areEqual(awarenessOf(window), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
        enableScaling(window);
}

int dpiOfWindow(HWND window) {
    static const auto forWindow = systemFunction<lookup::GetDpiForWindow>();
    static const auto forSystem = systemFunction<lookup::GetDpiForSystem>();
    UINT dpi = 0;
    if (window && forWindow)
        dpi = forWindow(window);
    else if (window)
        dpi = monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    else if (forSystem)
        dpi = forSystem();
    if (dpi != 0)
        return static_cast<int>(dpi);
    // Windows 7 has one DPI for all screens, the system's.
    WindowDc dc(window);
    return GetDeviceCaps(dc.get(), LOGPIXELSY);
}

Size frameSizeAtDpi(DWORD style, DWORD exStyle, Size client, int dpi) {
    static const auto adjustForDpi = systemFunction<lookup::AdjustWindowRectExForDpi>();
    RECT r{0, 0, client.width, client.height};
    if (adjustForDpi)
        adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

int systemMetricAtDpi(int index, int dpi) {
    static const auto forDpi = systemFunction<lookup::GetSystemMetricsForDpi>();
    return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

std::vector<Monitor> allMonitors() {
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
    std::stable_partition(found.begin(), found.end(), [](const Monitor& m) { return m.primary; });
    return found;
}

Monitor describeMonitor(HMONITOR monitor) {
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

} // namespace plat::win32
