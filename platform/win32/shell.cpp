#include "platform/win32/shell.h"

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace plat::win32 {

namespace {

// The record as the shell of Windows 2000 has it, which every later shell
// reads: its tip holds 128 UTF-16 units with the null, twice the classic
// record's. The balloon's fields behind it stay unused.
constexpr DWORD RecordSize = NOTIFYICONDATAW_V2_SIZE;
#ifndef _WIN64
static_assert(RecordSize == 936, "the 32-bit shell's record of Windows 2000");
static_assert(offsetof(NOTIFYICONDATAW, hIcon) == 20 && offsetof(NOTIFYICONDATAW, szTip) == 24);
#endif

struct DestroyMenuHandle {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = Owned<HMENU, DestroyMenuHandle>;

} // namespace

bool Win32Shell::notifyIcon(std::uint32_t message, const NotifyIconData& data) {
    NOTIFYICONDATAW record{};
    record.cbSize = RecordSize;
    record.hWnd = hwnd(data.window);
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = fromNumber<HICON>(data.icon);
    const std::string tip(data.tip.begin(), std::find(data.tip.begin(), data.tip.end(), '\0'));
    const std::wstring wideTip = cutAtCharacter(wideFromUtf8(tip), std::size(record.szTip) - 1);
    std::copy(wideTip.begin(), wideTip.end(), record.szTip);
    if (Shell_NotifyIconW(message, &record) != 0)
        return true;
    recordFailure("Shell_NotifyIconW");
    return false;
}

std::uint32_t Win32Shell::trackPopupMenu(const std::vector<MenuItem>& items, Point at,
                                         WindowId owner) {
    OwnedMenu menu(CreatePopupMenu());
    if (!menu) {
        recordFailure("CreatePopupMenu");
        return 0;
    }
    for (const MenuItem& item : items)
        AppendMenuW(menu.get(), MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                    item.command, wideFromUtf8(item.caption).c_str());
    // Either button chooses; the caller dispatches the command itself.
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
    const BOOL chosen = TrackPopupMenu(menu.get(), flags, at.x, at.y, 0, hwnd(owner), nullptr);
    return static_cast<std::uint32_t>(std::max<BOOL>(chosen, 0));
}

} // namespace plat::win32
