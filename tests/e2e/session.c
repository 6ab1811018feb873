/* Tells every top-level window that the session was locked or unlocked, as
   Windows tells the windows that asked (Wine never does): session lock|unlock. */
#include <windows.h>

#include <string.h>

#define WM_WTSSESSION_CHANGE_ 0x02B1

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    WPARAM event = strcmp(argv[1], "lock") == 0 ? 7 : 8; /* WTS_SESSION_LOCK / UNLOCK */
    return PostMessageA(HWND_BROADCAST, WM_WTSSESSION_CHANGE_, event, 1) ? 0 : 1;
}
