/* Tells a window that its monitor's DPI changed, as Windows does when the
   window moves to another monitor or the user changes the scaling (Wine
   cannot: it has one DPI for all monitors).

       dpi_changed TITLE DPI LEFT TOP WIDTH HEIGHT

   The suggested rectangle must be in the receiving process, which reads it
   through the message's pointer: it is written there. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: dpi_changed TITLE DPI LEFT TOP WIDTH HEIGHT\n");
        return 2;
    }
    HWND window = FindWindowA(NULL, argv[1]);
    if (!window) {
        fprintf(stderr, "no window \"%s\"\n", argv[1]);
        return 1;
    }
    int dpi = atoi(argv[2]);
    RECT suggested;
    suggested.left = atoi(argv[3]);
    suggested.top = atoi(argv[4]);
    suggested.right = suggested.left + atoi(argv[5]);
    suggested.bottom = suggested.top + atoi(argv[6]);

    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    void* remote = process
                       ? VirtualAllocEx(process, NULL, sizeof suggested, MEM_COMMIT, PAGE_READWRITE)
                       : NULL;
    if (!remote || !WriteProcessMemory(process, remote, &suggested, sizeof suggested, NULL)) {
        fprintf(stderr, "cannot write into process %lu\n", (unsigned long)pid);
        return 1;
    }
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)remote);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
