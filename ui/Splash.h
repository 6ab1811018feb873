// The pop-up window, which is also the program's main form: it holds the
// reminder settings and runs the reminder cycle.
#pragma once

#include "reminder/Command.h"
#include "reminder/Cycle.h"
#include "reminder/MomentGuard.h"
#include "reminder/Monitors.h"
#include "reminder/Tip.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "tray/TrayIcon.h"
#include "ui/CommandPort.h"
#include "ui/PopupLook.h"
#include "ui/Settings.h"
#include "vcl/Design.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GraphicCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <cstdint>
#include <string>

// Broadcast by a second start of the program, which then ends: the running
// copy shows that it runs.
inline constexpr const char* SecondStartMessage = "Quillmere.Blinkora.SecondStart";

class TPopupCopy;

class TMainForm : public vcl::TForm, public TSettingsOwner {
  public:
    explicit TMainForm(vcl::TComponent* AOwner);
    ~TMainForm() override;

    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TShape* Shape1;
    vcl::TTimer* Timer1;
    TTrayIcon* TrayIcon1;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Settings1;
    vcl::TMenuItem* Quit1;
    vcl::TImage* Image1;
    vcl::TImage* Image2;
    vcl::TMenuItem* Suspend1;

    void FormShow(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Suspend1Click(vcl::TObject* Sender);
    void Settings1Click(vcl::TObject* Sender);
    void Quit1Click(vcl::TObject* Sender);
    void FormAfterMonitorDpiChanged(vcl::TObject* Sender, int OldDPI, int NewDPI);
    void TrayIcon1MouseMove(vcl::TObject* Sender);

    // The reminder settings held as fields; the text and the colours are
    // Label1's caption and font colour and the form's Color.
    reminder::Minutes Interval() const { return FInterval; }
    void SetInterval(reminder::Minutes interval) { FInterval = interval; }
    reminder::Tenths ShowTime() const { return FShowTime; }
    void SetShowTime(reminder::Tenths showTime) { FShowTime = showTime; }
    bool AutoStart() const { return FAutoStart; }
    bool Showing() const { return FShowing; }

    store::Settings CurrentSettings() const override;
    // A command of the command line, this start's own or one another start
    // handed over, carried out once the messages waiting now are handled.
    void Perform(const reminder::Command& command);
    // The dialog's OK: each setting in turn, the start-with-Windows choice
    // (which can raise) last before the timer takes the new interval.
    void ApplyEditedSettings(const store::Settings& edited) override;

  private:
    // Adds or removes the Run entry when Value differs from FAutoStart.
    void SetAutoStart(bool Value);
    // The stored settings as they are: the start-with-Windows choice is
    // recorded, the Run entry left alone.
    void ApplySettings(const store::Settings& settings);
    // What the stored and the edited settings put in force alike, in OK's
    // order: the text, the colours, the interval and the show time.
    void ApplyLookAndPhases(const store::Settings& settings);
    void SecondStart();
    void CarryOut(const reminder::Command& command);
    // Suspend and Settings wait while the pop-up is up, which the menu's
    // ignore: true when command is kept until it hides.
    bool HeldWhileShown(const reminder::Command& command);
    // A suspension that ends by itself after minutes, counted from now; 0:
    // one that lasts until resumed.
    void CountSuspension(std::int32_t minutes);
    // Where the next show goes: with PopupMonitor set, the pop-up centred on
    // its monitor at each show, and its copies' monitors.
    void PlaceReminder();
    void ShowCopies();
    PopupParts Parts() const { return {Label1, Label2, Image1, Image2, Shape1}; }
    // The pop-up and its copies, hidden together.
    void HideReminder();
    // The reminder cycle's state, and the one place its steps are carried out.
    reminder::CycleState Cycle() const;
    void Go(reminder::CycleEvent event, reminder::Due due = reminder::Due::Show);
    reminder::TipFacts StateFacts() const;

    vcl::TDesignReader FDesign;
    bool FShowing = false;
    reminder::Minutes FInterval{0};
    reminder::Tenths FShowTime{0};
    bool FAutoStart = false;
    store::RunScope FRunScope = store::RunScope::Machine; // the user's own with AutoStartPerUser
    std::uint32_t FSecondStartMessage;
    TMomentGuard* FMoment;
    TCommandPort* FCommands;
    std::int32_t FSuspendMinutes = 0;     // the menu's suspension's length, 0: until resumed
    vcl::TTimer* FSuspendTimer = nullptr; // made for the first suspension of a set length
    bool FRestPaused = false;             // the lock or sleep stopped a running cycle
    std::string FSound;                   // played at each show; none when empty
    reminder::PopupMonitor FPopupMonitor = reminder::PopupMonitor::Primary;
    std::vector<plat::Monitor> FCopyMonitors; // of the next show, beside the pop-up's
    std::vector<TPopupCopy*> FCopies;         // made as more monitors need them
};

extern TMainForm* MainForm;
