// Windows message numbers, flags and codes under names of this program's
// own, so that code above the seam needs no <windows.h> and no file depends
// on the order of its includes. The values are Windows' own: both backends
// speak them.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <span>

namespace plat {

// The two 16-bit halves that message parameters pack.
constexpr std::uint16_t LoWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFFu);
}
constexpr std::uint16_t HiWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>((value >> 16) & 0xFFFFu);
}
constexpr std::uintptr_t MakeWParam(std::uint16_t low, std::uint16_t high) {
    return static_cast<std::uintptr_t>(low) | static_cast<std::uintptr_t>(high) << 16;
}

// The client point a mouse message carries in lParam: two signed words.
constexpr Point PointOf(std::intptr_t lParam) {
    const auto bits = static_cast<std::uintptr_t>(lParam);
    return {static_cast<std::int16_t>(LoWord(bits)), static_cast<std::int16_t>(HiWord(bits))};
}
constexpr std::intptr_t PointParam(Point p) {
    return static_cast<std::intptr_t>(
        MakeWParam(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y)));
}

// What msg::CopyData carries, for as long as the message is handled.
struct CopyData {
    std::uintptr_t tag = 0; // what the data is, in the sender's words
    std::span<const std::uint8_t> data;
};

// Window messages.
namespace msg {
// Does nothing: posted to wake a window's thread.
inline constexpr std::uint32_t Null = 0x0000;
// A window's first message, before its creation returns (lParam is the
// system's and means nothing above the seam; 0 refuses the window), and
// its last ones, before its destruction returns.
inline constexpr std::uint32_t NcCreate = 0x0081;
inline constexpr std::uint32_t Destroy = 0x0002;
inline constexpr std::uint32_t NcDestroy = 0x0082;
inline constexpr std::uint32_t SetFocus = 0x0007;
inline constexpr std::uint32_t KillFocus = 0x0008;
inline constexpr std::uint32_t Close = 0x0010;
// Assistive technology asks for a window's object (lParam: the object's
// id, objid::*).
inline constexpr std::uint32_t GetAccessibleObject = 0x003D;
inline constexpr std::uint32_t QueryEndSession = 0x0011;
inline constexpr std::uint32_t Quit = 0x0012;
inline constexpr std::uint32_t EndSession = 0x0016;
// The local time jumped: the clock was set, the time zone changed, summer
// time began or ended. Sent to every top-level window, hidden ones too.
inline constexpr std::uint32_t TimeChange = 0x001E;
// Data another program hands over and waits meanwhile (Windows::sendData);
// lParam points to a plat::CopyData, into which the backend turns the
// system's COPYDATASTRUCT. Answered 1 when taken, else 0.
inline constexpr std::uint32_t CopyData = 0x004A;
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t Char = 0x0102;
inline constexpr std::uint32_t SysKeyDown = 0x0104;
inline constexpr std::uint32_t SysKeyUp = 0x0105;
inline constexpr std::uint32_t SysChar = 0x0106;
// The displays changed: a resolution, a monitor added or removed, the
// primary moved. Sent to top-level windows; the program hears it on its
// application window, which a broadcast reaches shown or hidden.
inline constexpr std::uint32_t DisplayChange = 0x007E;
inline constexpr std::uint32_t Command = 0x0111;
inline constexpr std::uint32_t Timer = 0x0113;
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LButtonDown = 0x0201;
inline constexpr std::uint32_t LButtonUp = 0x0202;
inline constexpr std::uint32_t LButtonDblClk = 0x0203;
inline constexpr std::uint32_t RButtonDown = 0x0204;
inline constexpr std::uint32_t RButtonUp = 0x0205;
// The machine sleeps or wakes (wParam: pbt::*).
inline constexpr std::uint32_t PowerBroadcast = 0x0218;
// The session is locked or unlocked (wParam: wts::*).
inline constexpr std::uint32_t SessionChange = 0x02B1;
// The window's monitor changed its dots per inch (low word of wParam);
// lParam points to the suggested outer bounds as a plat::Rect, into which
// the backend turns the system's RECT.
inline constexpr std::uint32_t DpiChanged = 0x02E0;
inline constexpr std::uint32_t Cut = 0x0300;
inline constexpr std::uint32_t Paste = 0x0302;
// The first number free for a program's own messages.
inline constexpr std::uint32_t User = 0x0400;
// The first number of the messages registered by name.
inline constexpr std::uint32_t FirstRegistered = 0xC000;
} // namespace msg

// A push button's notification, in the high word of a msg::Command's wParam.
namespace bn {
inline constexpr std::uint16_t Clicked = 0;
} // namespace bn

// Message box flags, and the button that closed it.
namespace mb {
inline constexpr std::uint32_t Ok = 0x0000;
inline constexpr std::uint32_t IconStop = 0x0010;
inline constexpr std::uint32_t IconInformation = 0x0040;
} // namespace mb
namespace id {
inline constexpr int Ok = 1;
} // namespace id

// Sizes and positions of the designs are pixels at this many dots per inch.
inline constexpr int DefaultDpi = 96;

// System metrics.
namespace sm {
inline constexpr int SmallIconWidth = 49;
} // namespace sm

// System colours.
namespace color {
inline constexpr int WindowText = 8;
inline constexpr int ButtonFace = 15;
} // namespace color

// Virtual keys.
namespace vk {
inline constexpr int LeftButton = 0x01;
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Alt = 0x12;
inline constexpr int Escape = 0x1B;
inline constexpr int Up = 0x26;
inline constexpr int Down = 0x28;
} // namespace vk

// What msg::PowerBroadcast says.
namespace pbt {
inline constexpr std::uintptr_t Suspend = 0x0004;
inline constexpr std::uintptr_t ResumeSuspend = 0x0007;
inline constexpr std::uintptr_t ResumeAutomatic = 0x0012;
// A watched power setting changed (lParam: Presence::displayChange reads it).
inline constexpr std::uintptr_t PowerSettingChange = 0x8013;
} // namespace pbt

// The objects msg::GetAccessibleObject asks for.
namespace objid {
// UI Automation's provider for the window.
inline constexpr std::intptr_t UiaRoot = -25;
} // namespace objid

// What msg::SessionChange says.
namespace wts {
inline constexpr std::uintptr_t SessionLock = 0x7;
inline constexpr std::uintptr_t SessionUnlock = 0x8;
} // namespace wts

} // namespace plat
