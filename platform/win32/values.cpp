// The numbers above the seam are Windows' own, checked where both are in
// sight. <windows.h> comes first on purpose: the seam's names must not
// depend on the order of includes.
#include <windows.h>

#include <shellapi.h>

#include "platform/messages.h"
#include "platform/presence.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace plat::win32 {

static_assert(msg::NcCreate == WM_NCCREATE && msg::Destroy == WM_DESTROY &&
              msg::NcDestroy == WM_NCDESTROY && msg::SetFocus == WM_SETFOCUS &&
              msg::KillFocus == WM_KILLFOCUS && msg::Close == WM_CLOSE &&
              msg::QueryEndSession == WM_QUERYENDSESSION && msg::Quit == WM_QUIT &&
              msg::EndSession == WM_ENDSESSION && msg::CopyData == WM_COPYDATA &&
              msg::TimeChange == WM_TIMECHANGE);
static_assert(msg::KeyDown == WM_KEYDOWN && msg::KeyUp == WM_KEYUP && msg::Char == WM_CHAR &&
              msg::SysKeyDown == WM_SYSKEYDOWN && msg::SysKeyUp == WM_SYSKEYUP &&
              msg::SysChar == WM_SYSCHAR && msg::Command == WM_COMMAND && msg::Timer == WM_TIMER &&
              msg::Null == WM_NULL);
static_assert(msg::MouseMove == WM_MOUSEMOVE && msg::LButtonDown == WM_LBUTTONDOWN &&
              msg::LButtonUp == WM_LBUTTONUP && msg::LButtonDblClk == WM_LBUTTONDBLCLK &&
              msg::RButtonDown == WM_RBUTTONDOWN && msg::RButtonUp == WM_RBUTTONUP);
static_assert(msg::PowerBroadcast == WM_POWERBROADCAST &&
              msg::SessionChange == WM_WTSSESSION_CHANGE && msg::DpiChanged == WM_DPICHANGED &&
              msg::Cut == WM_CUT && msg::Paste == WM_PASTE && msg::User == WM_USER);
static_assert(bn::Clicked == BN_CLICKED && mb::Ok == MB_OK && mb::IconStop == MB_ICONSTOP &&
              mb::IconInformation == MB_ICONINFORMATION && id::Ok == IDOK);
static_assert(DefaultDpi == USER_DEFAULT_SCREEN_DPI && sm::SmallIconWidth == SM_CXSMICON &&
              color::WindowText == COLOR_WINDOWTEXT && color::ButtonFace == COLOR_BTNFACE);
static_assert(vk::LeftButton == VK_LBUTTON && vk::Back == VK_BACK && vk::Tab == VK_TAB &&
              vk::Return == VK_RETURN && vk::Shift == VK_SHIFT && vk::Control == VK_CONTROL &&
              vk::Alt == VK_MENU && vk::Escape == VK_ESCAPE && vk::Up == VK_UP &&
              vk::Down == VK_DOWN);
static_assert(pbt::Suspend == PBT_APMSUSPEND && pbt::ResumeSuspend == PBT_APMRESUMESUSPEND &&
              pbt::ResumeAutomatic == PBT_APMRESUMEAUTOMATIC &&
              pbt::PowerSettingChange == PBT_POWERSETTINGCHANGE);
static_assert(static_cast<int>(DisplayState::Off) == PowerMonitorOff &&
              static_cast<int>(DisplayState::On) == PowerMonitorOn &&
              static_cast<int>(DisplayState::Dimmed) == PowerMonitorDim);
// objid::UiaRoot is UiaRootObjectId of uiautomationcoreapi.h, which does not
// compile as C++.
static_assert(msg::GetAccessibleObject == WM_GETOBJECT);
static_assert((Windows8.major << 8 | Windows8.minor) == _WIN32_WINNT_WIN8);
static_assert(wts::SessionLock == WTS_SESSION_LOCK && wts::SessionUnlock == WTS_SESSION_UNLOCK);
static_assert(nim::Add == NIM_ADD && nim::Modify == NIM_MODIFY && nim::Delete == NIM_DELETE &&
              nif::Message == NIF_MESSAGE && nif::Icon == NIF_ICON && nif::Tip == NIF_TIP);
static_assert(reg::AllAccess == KEY_ALL_ACCESS && reg::ReadAccess == KEY_READ &&
              reg::OptionNonVolatile == REG_OPTION_NON_VOLATILE && reg::View64 == KEY_WOW64_64KEY &&
              reg::View32 == KEY_WOW64_32KEY);
static_assert(reg::Sz == REG_SZ && reg::ExpandSz == REG_EXPAND_SZ && reg::Binary == REG_BINARY &&
              reg::Dword == REG_DWORD);
static_assert(reg::Success == ERROR_SUCCESS && reg::FileNotFound == ERROR_FILE_NOT_FOUND &&
              reg::AccessDenied == ERROR_ACCESS_DENIED &&
              reg::InvalidHandle == ERROR_INVALID_HANDLE && reg::MoreData == ERROR_MORE_DATA);

} // namespace plat::win32
