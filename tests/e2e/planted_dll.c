/* Planted beside the program under the name of a system DLL, as a stranger
   could leave one in a Downloads folder: once loaded, it leaves
   "<its own file name>.loaded" beside itself, and refuses to stay, so that
   nothing else of it is ever used. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    char marker[MAX_PATH + sizeof ".loaded"];
    const DWORD length = GetModuleFileNameA(self, marker, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        lstrcpyA(marker + length, ".loaded");
        HANDLE file =
            CreateFileA(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return FALSE;
}
