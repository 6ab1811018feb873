#include "platform/sim/shell.h"

#include "platform/sim/sim.h"

#include <cctype>

namespace plat::sim {

std::uint32_t AccessKeyCommand(const PopupMenuCall& menu, char key) {
    const auto wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const MenuItem& item : menu.items)
        if (item.accessKey != 0 && item.accessKey == wanted)
            return item.command;
    return 0;
}

bool SimShell::notifyIcon(std::uint32_t message, const NotifyIconData& data) {
    calls.push_back({message, data});
    if (onNotifyIcon)
        onNotifyIcon(calls.back());
    if (refuse)
        return false;
    const IconKey key{data.window, data.id};
    const bool present = icons_.count(key) != 0;
    switch (message) {
    case nim::Add:
        if (present)
            return false;
        icons_[key] = data;
        return true;
    case nim::Modify:
        if (!present)
            return false;
        icons_[key] = data;
        return true;
    case nim::Delete:
        return icons_.erase(key) != 0;
    default:
        return false;
    }
}

std::uint32_t SimShell::trackPopupMenu(const std::vector<MenuItem>& items, Point at,
                                       WindowId owner) {
    menus.push_back({items, at, owner});
    return onPopupMenu ? onPopupMenu(menus.back()) : 0;
}

void SimShell::mouse(WindowId window, std::intptr_t mouseMessage) {
    for (const auto& [key, icon] : icons_)
        if (key.first == window)
            windows_.postMessage(window, icon.callbackMessage, key.second, mouseMessage);
}

void SimShell::restartTaskbar() {
    icons_.clear();
    const std::uint32_t taskbarCreated = windows_.registerWindowMessage("TaskbarCreated");
    for (WindowId window : windows_.broadcastTargets(taskbarCreated))
        if (windows_.windowExists(window))
            windows_.sendMessage(window, taskbarCreated, 0, 0);
}

} // namespace plat::sim
