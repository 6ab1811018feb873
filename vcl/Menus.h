// Pop-up menus.
#pragma once

#include "vcl/Classes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class TPopupMenu;

// One command of a menu, owned by the menu; '&' in the caption marks the
// access key.
class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TPopupMenu* AOwner);

    std::uint32_t Command() const { return FCommand; }

    std::string Caption;
    bool Checked = false;
    TNotifyEvent OnClick;

  private:
    std::uint32_t FCommand;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* AOwner);

    // Its items, top to bottom, in the order they were created.
    std::vector<TMenuItem*> Items() const;
    // Opens at the screen point and returns once the menu has closed. The
    // chosen item's OnClick runs when the command reaches the menu's window.
    void Popup(int X, int Y);
    // The window that owns the menu while it is open and takes its commands.
    plat::WindowId WindowHandle() const { return FWindow.Handle(); }

  private:
    std::intptr_t WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    TUtilWindow FWindow;
};

} // namespace vcl
