/* A probe the end-to-end tests run beside the program: it prints the class
   of the foreground window each time that window changes, until killed, so
   a test can tell whether a window ever took the focus. */
#include <windows.h>

#include <stdio.h>

int main(void) {
    HWND last = (HWND)-1;
    for (;;) {
        HWND now = GetForegroundWindow();
        if (now != last) {
            char name[256] = "";
            if (now)
                GetClassNameA(now, name, sizeof name);
            printf("%s\n", name);
            fflush(stdout);
            last = now;
        }
        Sleep(10);
    }
}
