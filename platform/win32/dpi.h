// The displays, their DPIs, and the metrics at a DPI.
#pragma once

#include "platform/win32/handles.h"

#include <vector>

namespace plat::win32 {

// Asks the system to scale a top-level window's frame with its monitor's
// DPI where only the window's creation can ask (WM_NCCREATE).
void scaleFrameWithDpi(HWND window);

// The DPI of a window (null: the system's).
int dpiOfWindow(HWND window);

// A window's size around its client area at a DPI.
Size frameSizeAtDpi(DWORD style, DWORD exStyle, Size client, int dpi);

// A system metric at a DPI.
int systemMetricAtDpi(int index, int dpi);

// The monitors, the primary one first.
std::vector<Monitor> allMonitors();
Monitor describeMonitor(HMONITOR monitor);

} // namespace plat::win32
