#include "app/Blinkora.h"

#include "ui/Splash.h"

void Blinkora() {
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Blinkora");
    vcl::Application->CreateForm(MainForm);
    vcl::Application->Run();
}
