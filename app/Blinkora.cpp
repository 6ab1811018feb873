#include "app/Blinkora.h"

#include "ui/Splash.h"

void Blinkora() {
    // One copy per session: two would overwrite each other's settings at
    // exit. A second one loads and writes nothing, and its application
    // window never carries the title that names the running copy.
    plat::Windows& windows = plat::windows();
    if (!windows.claimName(InstanceName)) {
        // The running copy may then bring its open dialog forward; its
        // application window carries the title, this one's never does.
        if (const plat::WindowId running =
                windows.findWindow(vcl::TApplication::WindowClass, Title))
            windows.allowForeground(running);
        windows.broadcastMessage(windows.registerWindowMessage(SecondStartMessage));
        return;
    }
    vcl::Application->SetTitle(Title);
    vcl::Application->CreateForm(MainForm);
    vcl::Application->Run();
}
