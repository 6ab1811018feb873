#include "platform/win32/shell.h"

#include "platform/win32/handles.h"

#include <shellapi.h>

#include <algorithm>
#include <cstddef>

namespace plat::win32 {

namespace {

// The classic record, the one every shell since Windows 95 reads: only its
// first fields, up to the 64-byte tip, are sent.
constexpr DWORD ClassicRecordSize = NOTIFYICONDATAA_V1_SIZE;
#ifndef _WIN64
static_assert(ClassicRecordSize == 88, "the 32-bit shell expects the 88-byte record");
static_assert(offsetof(NOTIFYICONDATAA, hIcon) == 20 && offsetof(NOTIFYICONDATAA, szTip) == 24);
#endif

struct DestroyMenuHandle {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = Owned<HMENU, DestroyMenuHandle>;

} // namespace

bool Win32Shell::notifyIcon(std::uint32_t message, const NotifyIconData& data) {
    NOTIFYICONDATAA record{};
    record.cbSize = ClassicRecordSize;
    record.hWnd = hwnd(data.window);
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = fromNumber<HICON>(data.icon);
    static_assert(sizeof record.szTip >= std::tuple_size_v<decltype(data.tip)>);
    std::copy(data.tip.begin(), data.tip.end(), record.szTip);
    if (Shell_NotifyIconA(message, &record) != 0)
        return true;
    recordFailure("Shell_NotifyIconA");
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
        AppendMenuA(menu.get(), MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                    item.command, item.caption.c_str());
    // Either button chooses; the caller dispatches the command itself.
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
    const BOOL chosen = TrackPopupMenu(menu.get(), flags, at.x, at.y, 0, hwnd(owner), nullptr);
    return static_cast<std::uint32_t>(std::max<BOOL>(chosen, 0));
}

} // namespace plat::win32
