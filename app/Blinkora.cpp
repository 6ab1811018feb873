#include "app/Blinkora.h"

#include "ui/Splash.h"

void Blinkora() {
    // One copy per session: two would overwrite each other's settings at
    // exit. A second one loads and writes nothing, and its application
    // window never carries the title that names the running copy.
    plat::Windows& windows = plat::windows();
    if (!windows.claimName(InstanceName)) {
        windows.broadcastMessage(windows.registerWindowMessage(SecondStartMessage));
        return;
    }
    vcl::Application->SetTitle("Blinkora");
    vcl::Application->CreateForm(MainForm);
    vcl::Application->Run();
}
