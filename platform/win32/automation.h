// UI Automation for a window that comes up for a screen reader: a provider
// of the program's own, which the window answers UI Automation with until it
// is destroyed, and the notification that speaks its text. Nothing of UI
// Automation is loaded before the first announcement.
#pragma once

#include <windows.h>

#include <optional>

namespace plat::win32 {

// Gives window its provider, if it has none yet, and raises the
// notification on it where Windows has it (from Windows 10 1709).
void announceText(HWND window);

// What window answers to WM_GETOBJECT: its provider's, once announced;
// nullopt for a window never announced, whose procedure answers as before.
std::optional<LRESULT> automationAnswer(HWND window, WPARAM wParam, LPARAM lParam);

// At WM_DESTROY: UI Automation lets go of window's provider, and the
// provider of its window.
void dropAutomation(HWND window);

} // namespace plat::win32
