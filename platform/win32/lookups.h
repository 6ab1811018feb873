// Every function the backend looks up by name at run time rather than
// imports: those newer than Windows 7, and those of libraries that only a
// rare path loads. Each entry names its DLL and takes its type from the SDK's
// own declaration; tests/pe/check-calls reads this list.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <uiautomationcore.h>
#include <wtsapi32.h>

namespace plat::win32::lookup {

// One entry: systemFunction<lookup::Name>() or loadedFunction<lookup::Name>().
#define LOOKUP_AS(dll, function, type)                                                             \
    struct function {                                                                              \
        using Type = type;                                                                         \
        static constexpr const char* module = #dll ".dll";                                         \
        static constexpr const char* name = #function;                                             \
    };
#define LOOKUP(dll, function) LOOKUP_AS(dll, function, decltype(&::function))

LOOKUP(comctl32, DefSubclassProc)
LOOKUP(comctl32, GetWindowSubclass)
LOOKUP(comctl32, RemoveWindowSubclass)
LOOKUP(comctl32, SetWindowSubclass)
LOOKUP(comdlg32, ChooseColorW)
LOOKUP(kernel32, SetDefaultDllDirectories)
LOOKUP(oleaut32, SysAllocString)
LOOKUP(oleaut32, SysFreeString)
LOOKUP(shcore, GetDpiForMonitor)
LOOKUP(shcore, GetProcessDpiAwareness)
LOOKUP(shell32, SHQueryUserNotificationState)
LOOKUP(user32, AdjustWindowRectExForDpi)
LOOKUP(user32, AreDpiAwarenessContextsEqual)
LOOKUP(user32, ChangeWindowMessageFilterEx)
LOOKUP(user32, EnableNonClientDpiScaling)
LOOKUP(user32, GetDpiForSystem)
LOOKUP(user32, GetDpiForWindow)
LOOKUP(user32, GetSystemMetricsForDpi)
LOOKUP(user32, GetThreadDpiAwarenessContext)
LOOKUP(user32, GetWindowDpiAwarenessContext)
LOOKUP(winmm, PlaySoundW)
LOOKUP(wtsapi32, WTSRegisterSessionNotification)
LOOKUP(wtsapi32, WTSUnRegisterSessionNotification)
// Declared in uiautomationcoreapi.h, which does not compile as C++
// (a parameter named "new"), and the notification not even there: typed as
// documented.
LOOKUP_AS(uiautomationcore, UiaHostProviderFromHwnd,
          HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**))
LOOKUP_AS(uiautomationcore, UiaRaiseNotificationEvent,
          HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR))
LOOKUP_AS(uiautomationcore, UiaReturnRawElementProvider,
          LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*))

#undef LOOKUP
#undef LOOKUP_AS

} // namespace plat::win32::lookup
