/* Listens as a screen reader does: prints one line for each alert raised by
   any program, with the window's text and the accessible object's name,
   separated by a tab, in UTF-8. Runs until killed. */
#include <windows.h>

#include <oleacc.h>
#include <stdio.h>

static void CALLBACK alert(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                           DWORD thread, DWORD time) {
    WCHAR wide[256] = L"";
    char text[1024] = "";
    char name[1024] = "";
    IAccessible* accessible = NULL;
    VARIANT item;
    (void)hook, (void)event, (void)thread, (void)time;
    GetWindowTextW(window, wide, 256);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, NULL, NULL);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &item))) {
        BSTR value = NULL;
        if (SUCCEEDED(accessible->lpVtbl->get_accName(accessible, item, &value)) && value) {
            WideCharToMultiByte(CP_UTF8, 0, value, -1, name, sizeof name, NULL, NULL);
            SysFreeString(value);
        }
        accessible->lpVtbl->Release(accessible);
    }
    printf("%s\t%s\n", text, name);
    fflush(stdout);
}

int main(void) {
    CoInitialize(NULL);
    if (!SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, NULL, alert, 0, 0,
                         WINEVENT_OUTOFCONTEXT))
        return 1;
    printf("listening\n");
    fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
