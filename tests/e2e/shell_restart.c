/* Plays the shell's part in a restart for the end-to-end tests.
   "forget": takes away the notification-area icon (id 0) of every hidden
   utility window, as a crashed shell loses all icons; prints how many went.
   "announce": broadcasts "TaskbarCreated", as a new shell does. */
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <string.h>

static BOOL CALLBACK forget_icon(HWND window, LPARAM count) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "TPUtilWindow") != 0)
        return TRUE;
    NOTIFYICONDATAA record;
    memset(&record, 0, sizeof record);
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = 0;
    if (Shell_NotifyIconA(NIM_DELETE, &record))
        ++*(int*)count;
    return TRUE;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "forget") == 0) {
        int count = 0;
        EnumWindows(forget_icon, (LPARAM)&count);
        printf("%d\n", count);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "announce") == 0) {
        UINT message = RegisterWindowMessageA("TaskbarCreated");
        return message && PostMessageA(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
    }
    fprintf(stderr, "usage: shell_restart forget|announce\n");
    return 2;
}
