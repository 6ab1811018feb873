/* Run beside the program by the end-to-end tests: the user's work in a
   window, then a window over the whole screen in front of it, as a film or a
   slide show. Prints "full" once the full-screen window is in front; a line
   on the standard input closes it, which brings the work window back to the
   front, announced as Windows announces it, and prints "closed". Runs
   until killed.
   With the argument "maximised", the user works in a maximised window in
   front instead, whose frame reaches past the screen's edges where no task
   bar shows: prints "maximised over the whole screen" once it is in front
   and covers the screen ("maximised short of the screen" if not).
   With the arguments "at X Y", the user works in a window whose top left
   corner is at X, Y: prints a line "monitor LEFT TOP WIDTH HEIGHT" for each
   monitor Windows reports, then "in front" once the window is. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND full;

static DWORD WINAPI readInput(LPVOID thread) {
    char line[64];
    if (fgets(line, sizeof line, stdin))
        PostThreadMessageA((DWORD)(DWORD_PTR)thread, WM_APP, 0, 0);
    return 0;
}

static int maximised(const char* className) {
    HWND work = CreateWindowExA(0, className, "maximised", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                                NULL, NULL, GetModuleHandleA(NULL), NULL);
    ShowWindow(work, SW_MAXIMIZE);
    SetForegroundWindow(work);
    while (GetForegroundWindow() != work || !IsZoomed(work))
        Sleep(10);
    RECT r;
    GetWindowRect(work, &r);
    const int covers = r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
                       r.bottom >= GetSystemMetrics(SM_CYSCREEN);
    printf(covers ? "maximised over the whole screen\n" : "maximised short of the screen\n");
    fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

static BOOL CALLBACK printMonitor(HMONITOR monitor, HDC dc, RECT* r, LPARAM unused) {
    (void)monitor;
    (void)dc;
    (void)unused;
    printf("monitor %ld %ld %ld %ld\n", r->left, r->top, r->right - r->left, r->bottom - r->top);
    return TRUE;
}

static int at(const char* className, int x, int y) {
    EnumDisplayMonitors(NULL, NULL, printMonitor, 0);
    HWND work = CreateWindowExA(0, className, "work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300,
                                200, NULL, NULL, GetModuleHandleA(NULL), NULL);
    SetForegroundWindow(work);
    while (GetForegroundWindow() != work)
        Sleep(10);
    printf("in front\n");
    fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

int main(int argc, char** argv) {
    WNDCLASSA cls = {0};
    cls.lpfnWndProc = DefWindowProcA; /* windows that only show */
    cls.hInstance = GetModuleHandleA(NULL);
    cls.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    cls.lpszClassName = "FullScreenProbe";
    RegisterClassA(&cls);
    if (argc > 1 && strcmp(argv[1], "maximised") == 0)
        return maximised(cls.lpszClassName);
    if (argc > 3 && strcmp(argv[1], "at") == 0)
        return at(cls.lpszClassName, atoi(argv[2]), atoi(argv[3]));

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
