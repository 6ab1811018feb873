/* Listens as a screen reader does: prints one line for each alert raised by
   any program, with the window's text and the accessible object's name,
   separated by a tab. Runs until killed. */
#include <windows.h>

#include <oleacc.h>
#include <stdio.h>

static void CALLBACK alert(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                           DWORD thread, DWORD time) {
    char text[256] = "";
    char name[256] = "";
    IAccessible* accessible = NULL;
    VARIANT item;
    (void)hook, (void)event, (void)thread, (void)time;
    GetWindowTextA(window, text, sizeof text);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &item))) {
        BSTR value = NULL;
        if (SUCCEEDED(accessible->lpVtbl->get_accName(accessible, item, &value)) && value) {
            WideCharToMultiByte(CP_ACP, 0, value, -1, name, sizeof name, NULL, NULL);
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
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
