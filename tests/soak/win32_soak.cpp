// The real main form on the real Win32 backend (run under Wine here): many
// show/hide cycles driven through its tick handler, so that no real minutes
// pass, and many settings dialogs opened and closed. The process must hold
// the same GDI and USER objects after the last cycle as after the first.
//
// Wine's GetGuiResources answers 0 whatever the process holds, so beside it
// the objects are counted directly: GDI handles by probing every handle
// index, the thread's windows by enumeration, menus by probing.
//
// Usage: win32_soak [cycles [dialogs]]
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"
#include "reminder/Reminder.h"
#include "ui/Settings.h"
#include "ui/Splash.h"
#include "vcl/Classes.h"
#include "vcl/Forms.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Objects {
    DWORD gdi;  // GetGuiResources
    DWORD user; // GetGuiResources
    int gdiHandles;
    int windows;
    int menus;
    bool operator==(const Objects&) const = default;
};

BOOL CALLBACK CountOne(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumChildWindows reaches every descendant, not only the children.
BOOL CALLBACK CountWithDescendants(HWND window, LPARAM count) {
    CountOne(window, count);
    EnumChildWindows(window, CountOne, count);
    return TRUE;
}

Objects Measure() {
    Objects o{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
              GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), 0, 0, 0};
    // A handle's low word is its index; Wine accepts it alone.
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++o.gdiHandles;
        if (IsMenu(reinterpret_cast<HMENU>(index)))
            ++o.menus;
    }
    EnumThreadWindows(GetCurrentThreadId(), CountWithDescendants,
                      reinterpret_cast<LPARAM>(&o.windows));
    return o;
}

void Print(const char* label, const Objects& o) {
    std::printf("%s: GetGuiResources GDI %lu USER %lu; GDI handles %d, windows %d, menus %d\n",
                label, static_cast<unsigned long>(o.gdi), static_cast<unsigned long>(o.user),
                o.gdiHandles, o.windows, o.menus);
}

int failures = 0;

void Check(bool ok, int cycle, const char* what) {
    if (!ok) {
        ++failures;
        std::printf("cycle %d: %s\n", cycle, what);
    }
}

bool PopupShown() {
    return IsWindowVisible(plat::win32::hwnd(MainForm->Handle())) != FALSE;
}

void Tick() {
    MainForm->Timer1Timer(MainForm->Timer1);
    vcl::Application->ProcessMessages();
}

// A dialog made, shown modally with its close already posted, and released.
void DialogShownAndReleased() {
    TSettingsForm* dialog = nullptr;
    vcl::CreateForm(MainForm, dialog);
    PostMessageA(plat::win32::hwnd(dialog->Handle()), WM_CLOSE, 0, 0);
    dialog->ShowModal();
    dialog->Release();
    vcl::Application->ProcessMessages();
}

// The Settings command with its dialog closed from inside its modal loop by
// a message posted beforehand; it ends with the preview shown.
void SettingsCommand(plat::WindowId closer) {
    PostMessageA(plat::win32::hwnd(closer), WM_APP, 0, 0);
    MainForm->Settings1Click(MainForm->Settings1);
    vcl::Application->ProcessMessages();
}

} // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int dialogs = argc > 2 ? std::atoi(argv[2]) : 100;
    const int dialogEvery = cycles / dialogs;
    if (cycles < 2 || dialogs < 1 || dialogEvery < 1) {
        std::fprintf(stderr, "usage: win32_soak [cycles [dialogs <= cycles]]\n");
        return 2;
    }

    plat::win32::Win32Platform platform;
    Print("before", Measure());
    {
        vcl::TApplication app;
        app.SetTitle("Blinkora");
        app.CreateForm(MainForm);
        // Phases far longer than the run: no real tick comes between ours.
        MainForm->SetInterval(reminder::Minutes{reminder::MaxSetting});
        MainForm->SetShowTime(reminder::Tenths{reminder::MaxSetting});
        MainForm->Show();
        app.ProcessMessages();

        const vcl::TUtilWindow closer = vcl::AllocateHWnd(
            [](std::uint32_t msg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                if (msg == WM_APP && SettingsForm)
                    PostMessageA(plat::win32::hwnd(SettingsForm->Handle()), WM_CLOSE, 0, 0);
                return 0;
            });

        Objects first{};
        int opened = 0;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            Tick();
            Check(!PopupShown() && !MainForm->Showing(), cycle, "the pop-up did not hide");
            if ((cycle - 1) % dialogEvery == 0 && opened < dialogs) {
                // Half of them through the Settings command, whose preview
                // shows the pop-up in place of the next tick.
                if (++opened % 2 == 0) {
                    SettingsCommand(closer.Handle());
                    Check(SettingsForm == nullptr, cycle, "the Settings command's dialog stayed");
                } else {
                    DialogShownAndReleased();
                    Tick();
                }
            } else {
                Tick();
            }
            Check(PopupShown() && MainForm->Showing(), cycle, "the pop-up did not show");
            Check(app.Forms.size() == 1, cycle, "a settings dialog was not destroyed");
            if (cycle == 1) {
                first = Measure();
                Print("after the first cycle", first);
            }
        }
        const Objects last = Measure();
        Print("after the last cycle", last);
        Check(opened == dialogs, cycles, "not every dialog was opened");
        Check(last == first, cycles, "the process holds other objects than after the first cycle");
    }
    Print("after the end", Measure());
    std::printf("%d cycles, %d settings dialogs: %s\n", cycles, dialogs,
                failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}
