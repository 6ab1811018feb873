/* Run when an end-to-end test fails: what the system knows of each visible
   top-level window and of the thread that owns it, which no screenshot
   shows. One line each: the window, its class and title, its process,
   whether it is enabled and answers messages, its owner; then its thread's
   active, focus and capture windows, the owner of a menu it tracks and its
   GUI_* flags. The first line names the foreground window. */
#include <windows.h>

#include <stdio.h>

static BOOL CALLBACK describe(HWND window, LPARAM unused) {
    (void)unused;
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    /* Read without a message: a hung window would hang the probe. */
    WCHAR title[64] = L"";
    InternalGetWindowText(window, title, 64);
    DWORD_PTR result = 0;
    const BOOL answers =
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    GUITHREADINFO info = {0};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    printf("%p %s \"%ls\" process %lu%s%s owner %p | active %p focus %p capture %p menu %p "
           "flags %#lx\n",
           (void*)window, name, title, process, IsWindowEnabled(window) ? "" : " DISABLED",
           answers ? "" : " NOT ANSWERING", (void*)GetWindow(window, GW_OWNER),
           (void*)info.hwndActive, (void*)info.hwndFocus, (void*)info.hwndCapture,
           (void*)info.hwndMenuOwner, info.flags);
    return TRUE;
}

int main(void) {
    printf("foreground %p\n", (void*)GetForegroundWindow());
    EnumWindows(describe, 0);
    return 0;
}
