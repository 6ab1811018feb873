// The shell's notification area and pop-up menus (shell32, user32).
#pragma once

#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What a notifyIcon call does, under the shell's values.
namespace nim {
inline constexpr std::uint32_t Add = 0;
inline constexpr std::uint32_t Modify = 1;
inline constexpr std::uint32_t Delete = 2;
} // namespace nim

// Which fields of a NotifyIconData count.
namespace nif {
inline constexpr std::uint32_t Message = 1;
inline constexpr std::uint32_t Icon = 2;
inline constexpr std::uint32_t Tip = 4;
} // namespace nif

// The fields of the shell's notification record. The backend lays them out
// as the system expects (the Windows 2000 form, whose tip holds 127 UTF-16
// units).
struct NotifyIconData {
    WindowId window = 0; // receives callbackMessage for mouse events
    std::uint32_t id = 0;
    std::uint32_t flags = 0; // nif::*
    std::uint32_t callbackMessage = 0;
    std::uintptr_t icon = 0;
    std::array<char, 64> tip{}; // UTF-8, zero-ended
};

struct MenuItem {
    std::string caption; // '&' marks the access key, for the system's menu
    char accessKey = 0;  // the marked letter, upper-cased; 0 if none
    bool checked = false;
    std::uint32_t command = 0; // nonzero
};

class Shell {
  public:
    virtual ~Shell() = default;

    // Shell_NotifyIconW with message nim::*; true when the shell accepted it.
    virtual bool notifyIcon(std::uint32_t message, const NotifyIconData& data) = 0;
    // Opens a menu with its top-left corner at the screen point and lets the
    // user choose (modal; messages go on being dispatched). Returns the
    // chosen item's command, 0 when the menu closed without a choice.
    virtual std::uint32_t trackPopupMenu(const std::vector<MenuItem>& items, Point at,
                                         WindowId owner) = 0;
};

inline Shell& shell() {
    return current().shell();
}

} // namespace plat
