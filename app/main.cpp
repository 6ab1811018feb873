// The Windows process: the real backend, the application object, the entry.
#include "app/Blinkora.h"
#include "platform/win32/win32.h"
#include "vcl/Forms.h"

int main() {
    plat::win32::Win32Platform platform;
    int exitCode = 0;
    {
        vcl::TApplication application;
        exitCode = Blinkora();
    } // the program's end: windows hidden, the main form destroyed
    return exitCode;
}
