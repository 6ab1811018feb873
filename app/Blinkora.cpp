#include "app/Blinkora.h"

#include "ui/Splash.h"

void Blinkora() {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Blinkora");
    // One copy per session: two would overwrite each other's settings at
    // exit. A second one loads and writes nothing.
    plat::Windows& windows = plat::windows();
    if (!windows.claimName(InstanceName)) {
        windows.broadcastMessage(windows.registerWindowMessage(SecondStartMessage));
        return;
    }
    vcl::Application->CreateForm(MainForm);
    vcl::Application->Run();
}
