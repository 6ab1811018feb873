#include "vcl/Menus.h"

#include "platform/messages.h"
#include "platform/shell.h"
#include "vcl/AccessKey.h"

namespace vcl {

namespace {

// Unique for the whole run, so a command that arrives late never reaches
// an item that merely took the place of the chosen one.
std::uint32_t NextCommand() {
    static std::uint32_t last = 0;
    return ++last;
}

} // namespace

TMenuItem::TMenuItem(TPopupMenu* AOwner) : TComponent(AOwner), FCommand(NextCommand()) {}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner),
      FWindow(AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
          return WndProc(m, w, l);
      })) {}

std::vector<TMenuItem*> TPopupMenu::Items() const {
    std::vector<TMenuItem*> items;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* item = dynamic_cast<TMenuItem*>(Components(i)))
            items.push_back(item);
    return items;
}

void TPopupMenu::Popup(int X, int Y) {
    std::vector<plat::MenuItem> items;
    for (const TMenuItem* item : Items())
        items.push_back({item->Caption, AccessKey(item->Caption), item->Checked, item->Command()});
    const std::uint32_t chosen = plat::shell().trackPopupMenu(items, {X, Y}, FWindow.Handle());
    // A message of its own after the menu, without which the system may
    // not show it the next time.
    plat::windows().postMessage(FWindow.Handle(), plat::msg::Null, 0, 0);
    if (chosen != 0)
        plat::windows().postMessage(FWindow.Handle(), plat::msg::Command, chosen, 0);
}

std::intptr_t TPopupMenu::WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    if (Msg != plat::msg::Command)
        return plat::windows().defWindowProc(FWindow.Handle(), Msg, WParam, LParam);
    for (TMenuItem* item : Items()) {
        if (item->Command() == WParam) {
            // A copy: the handler may free the item it belongs to.
            const TNotifyEvent handler = item->OnClick;
            if (handler)
                handler(item);
            break;
        }
    }
    return 0;
}

} // namespace vcl
