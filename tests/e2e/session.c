/* Run beside the program by the end-to-end tests: the user's work in a small
   window, for the test to give input over, and the session's lock and unlock,
   which Wine never announces. A line "lock HWND" or "unlock HWND" on the
   standard input (the window's handle in hexadecimal) posts
   WM_WTSSESSION_CHANGE to that window as Windows sends it, and prints
   "locked" or "unlocked". Prints "ready" once the work window is up. Runs
   until killed. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void post(const char* handle, WPARAM change, const char* done) {
    HWND listener = (HWND)(UINT_PTR)strtoull(handle, NULL, 16);
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    printf("%s\n", PostMessageA(listener, WM_WTSSESSION_CHANGE, change, (LPARAM)session)
                       ? done
                       : "no such window");
    fflush(stdout);
}

static DWORD WINAPI readInput(LPVOID unused) {
    char line[64];
    (void)unused;
    while (fgets(line, sizeof line, stdin)) {
        if (strncmp(line, "lock ", 5) == 0)
            post(line + 5, WTS_SESSION_LOCK, "locked");
        else if (strncmp(line, "unlock ", 7) == 0)
            post(line + 7, WTS_SESSION_UNLOCK, "unlocked");
    }
    return 0;
}

int main(void) {
    WNDCLASSA cls = {0};
    cls.lpfnWndProc = DefWindowProcA; /* windows that only show */
    cls.hInstance = GetModuleHandleA(NULL);
    cls.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    cls.lpszClassName = "SessionProbe";
    RegisterClassA(&cls);
    CreateWindowExA(0, cls.lpszClassName, "work", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, NULL,
                    NULL, cls.hInstance, NULL);
    printf("ready\n");
    fflush(stdout);

    CreateThread(NULL, 0, readInput, NULL, 0, NULL);
    /* The window's input reaches the system as this loop takes it in. */
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
