/* Run beside the program by the end-to-end tests: the user's work in a
   window, then a window over the whole screen in front of it, as a film or a
   slide show. Prints "full" once the full-screen window is in front; a line
   on the standard input closes it, which brings the work window back to the
   front, announced as Windows announces it, and prints "closed". Runs
   until killed. */
#include <windows.h>

#include <stdio.h>

static HWND full;

static DWORD WINAPI readInput(LPVOID thread) {
    char line[64];
    if (fgets(line, sizeof line, stdin))
        PostThreadMessageA((DWORD)(DWORD_PTR)thread, WM_APP, 0, 0);
    return 0;
}

int main(void) {
    WNDCLASSA cls = {0};
    cls.lpfnWndProc = DefWindowProcA; /* windows that only show */
    cls.hInstance = GetModuleHandleA(NULL);
    cls.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    cls.lpszClassName = "FullScreenProbe";
    RegisterClassA(&cls);

    HWND work = CreateWindowExA(0, cls.lpszClassName, "work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                100, 300, 200, NULL, NULL, cls.hInstance, NULL);
    SetForegroundWindow(work);
    full = CreateWindowExA(0, cls.lpszClassName, "full", WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                           cls.hInstance, NULL);
    SetForegroundWindow(full);
    while (GetForegroundWindow() != full)
        Sleep(10);
    printf("full\n");
    fflush(stdout);

    CreateThread(NULL, 0, readInput, (LPVOID)(DWORD_PTR)GetCurrentThreadId(), 0, NULL);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.hwnd == NULL && msg.message == WM_APP) {
            DestroyWindow(full);
            SetForegroundWindow(work);
            /* As Windows announces the change (Wine 8 does not). */
            NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, work, OBJID_WINDOW, CHILDID_SELF);
            printf("closed\n");
            fflush(stdout);
            continue;
        }
        DispatchMessageA(&msg);
    }
    return 0;
}
