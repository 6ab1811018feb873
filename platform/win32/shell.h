// The real notification area and pop-up menus. Free of <windows.h>.
#pragma once

#include "platform/shell.h"

namespace plat::win32 {

class Win32Shell final : public Shell {
  public:
    bool notifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    std::uint32_t trackPopupMenu(const std::vector<MenuItem>& items, Point at,
                                 WindowId owner) override;
};

} // namespace plat::win32
