// Windows message numbers and flags, under their Windows names, for code
// that must not include <windows.h>.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUERYENDSESSION = 0x0011;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ENDSESSION = 0x0016;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
// The window's monitor changed its dots per inch (low word of wParam);
// lParam points to the suggested outer bounds as a plat::Rect, into which
// the backend turns the system's RECT.
inline constexpr std::uint32_t WM_DPICHANGED = 0x02E0;
inline constexpr std::uint32_t WM_USER = 0x0400;

inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_ICONSTOP = 0x0010;
inline constexpr int IDOK = 1;

// Sizes and positions of the designs are pixels at this many dots per inch.
inline constexpr int USER_DEFAULT_SCREEN_DPI = 96;
inline constexpr int SM_CXSMICON = 49;

inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;

// Keyboard, focus and child controls.
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_CUT = 0x0300;
inline constexpr std::uint32_t WM_PASTE = 0x0302;
inline constexpr std::uint32_t BN_CLICKED = 0;
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_DOWN = 0x28;

// The session's lock and the machine's sleep.
inline constexpr std::uint32_t WM_POWERBROADCAST = 0x0218;
inline constexpr std::uint32_t WM_WTSSESSION_CHANGE = 0x02B1;
inline constexpr std::uintptr_t PBT_APMSUSPEND = 0x0004;
inline constexpr std::uintptr_t PBT_APMRESUMESUSPEND = 0x0007;
inline constexpr std::uintptr_t PBT_APMRESUMEAUTOMATIC = 0x0012;
inline constexpr std::uintptr_t WTS_SESSION_LOCK = 0x7;
inline constexpr std::uintptr_t WTS_SESSION_UNLOCK = 0x8;

} // namespace plat
