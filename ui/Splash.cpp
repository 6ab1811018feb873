#include "ui/Splash.h"

#include "reminder/Reminder.h"
#include "store/AutoStart.h"
#include "store/Options.h"
#include "store/StartLog.h"
#include "ui/PopupCopy.h"
#include "ui/Settings.h"
#include "ui/SplashDesign.h"

#include <chrono>
#include <utility>

TMainForm* MainForm = nullptr;

namespace {

vcl::TMenuItem* AddMenuItem(vcl::TPopupMenu& menu, const design::splash::MenuItemDesign& d,
                            vcl::TNotifyEvent onClick) {
    auto* item = new vcl::TMenuItem(&menu);
    item->Caption = d.Caption;
    item->OnClick = std::move(onClick);
    return item;
}

} // namespace

TMainForm::TMainForm(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner), FDesign(*this, design::splash::Form),
      FSecondStartMessage(plat::windows().registerWindowMessage(SecondStartMessage)) {
    FClassName = "TMainForm";
    const PopupParts parts = MakePopupParts(FDesign);
    Label1 = parts.Label1;
    Label2 = parts.Label2;
    Image1 = parts.Image1;
    Image2 = parts.Image2;
    Shape1 = parts.Shape1;

    Timer1 = new vcl::TTimer(this);
    Timer1->SetInterval(design::splash::Timer1.Interval);
    Timer1->SetEnabled(design::splash::Timer1.Enabled);
    Timer1->SetOnTimer([this](vcl::TObject* Sender) { Timer1Timer(Sender); });

    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->SetActive(design::splash::TrayIcon1.Active);
    TrayIcon1->SetToolTip(design::splash::TrayIcon1.ToolTip);

    PopupMenu1 = new vcl::TPopupMenu(this);
    Suspend1 = AddMenuItem(*PopupMenu1, design::splash::Suspend1,
                           [this](vcl::TObject* Sender) { Suspend1Click(Sender); });
    Settings1 = AddMenuItem(*PopupMenu1, design::splash::Settings1,
                            [this](vcl::TObject* Sender) { Settings1Click(Sender); });
    Quit1 = AddMenuItem(*PopupMenu1, design::splash::Quit1,
                        [this](vcl::TObject* Sender) { Quit1Click(Sender); });
    TrayIcon1->SetPopupMenu(PopupMenu1);

    FMoment = new TMomentGuard(this);
    FMoment->OnRelease = [this](vcl::TObject*) { Go(reminder::CycleEvent::HoldEnds); };
    FMoment->OnAway = [this](vcl::TObject*) { Go(reminder::CycleEvent::RestBegins); };
    FMoment->OnBack = [this](vcl::TObject*) { Go(reminder::CycleEvent::RestEnds); };
    FCommands = new TCommandPort(this);
    FCommands->OnCommand = [this](const reminder::Command& command) { CarryOut(command); };

    // A second start's message reaches the application window, whatever
    // the pop-up's state, also from a normal copy when this one is elevated.
    // So does the command another start hands over.
    plat::windows().admitMessage(vcl::Application->Handle(), FSecondStartMessage);
    plat::windows().admitMessage(vcl::Application->Handle(), plat::msg::CopyData);
    vcl::Application->OnWindowMessage = [this](std::uint32_t Msg, std::uintptr_t,
                                               std::intptr_t LParam) {
        if (Msg == plat::msg::CopyData) {
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the message carries it by address
            return FCommands->Receive(*reinterpret_cast<const plat::CopyData*>(LParam));
        }
        if (Msg != FSecondStartMessage)
            return false;
        SecondStart();
        return true;
    };

    // Screen readers hear each show, named by the text (no frame shows it).
    AlertOnShow = true;
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) {
        SetCaption(Label1->Caption());
        FormShow(Sender);
        ShowCopies();
        // For those who look away from the screen.
        if (!FSound.empty())
            plat::presence().playSound(FSound);
    };
    OnDestroy = [this](vcl::TObject* Sender) { FormDestroy(Sender); };
    OnAfterMonitorDpiChanged = [this](vcl::TObject* Sender, int OldDPI, int NewDPI) {
        FormAfterMonitorDpiChanged(Sender, OldDPI, NewDPI);
    };
}

void TMainForm::FormCreate(vcl::TObject*) {
    // No task-bar entry for the whole run: the tray icon is the program's face.
    plat::windows().showWindow(vcl::Application->Handle(), plat::ShowMode::Hide);
    FShowTime = reminder::Tenths{reminder::DefaultShowTime};
    FInterval = reminder::Minutes{reminder::DefaultInterval};
    FAutoStart = reminder::DefaultAutoStart;
    FShowing = true;

    // Every readable stored value is in force and the icon has its picture
    // before a value that cannot be read is reported: the ticks, tray
    // commands and log-off that a report's loop lets in see the stored
    // settings, and the menu is there.
    store::Settings stored = CurrentSettings();
    const std::vector<vcl::Exception> failures = store::LoadSettings(stored);
    ApplySettings(stored);
    TrayIcon1->SetIcon(vcl::Application->Icon);
    const store::Options options = store::LoadOptions();
    store::StartLog(options);
    FMoment->SetSwitches({.QuietFullScreen = options.QuietFullScreen,
                          .QuietInCalls = options.QuietInCalls,
                          .RestWhenAway = options.RestWhenAway,
                          .Hours = reminder::WorkHoursOf(options.WorkHoursStart,
                                                         options.WorkHoursEnd, options.WorkDays)});
    FSound = options.Sound;
    SetKeepOutOfCaptures(options.HideFromCapture);
    FPopupMonitor = static_cast<reminder::PopupMonitor>(options.PopupMonitor);
    if (options.AutoStartPerUser)
        FRunScope = store::RunScope::User;
    FSuspendMinutes = options.SuspendMinutes;
    if (options.TipShowsState)
        TrayIcon1->OnMouseMove = [this](vcl::TObject* Sender) { TrayIcon1MouseMove(Sender); };
    for (const vcl::Exception& failure : failures)
        vcl::Application->HandleException(failure);

    // A tick inside a report has ended the first show before the pop-up
    // came: the pop-up that the message loop shows next is a show like any
    // other, not one that stays up for an interval.
    if (!FShowing)
        Go(reminder::CycleEvent::FreshShow);
    // Where the message loop shows it first.
    PlaceReminder();
}

store::Settings TMainForm::CurrentSettings() const {
    return {Label1->Caption(), FInterval.count(),  FShowTime.count(),
            FAutoStart,        Label1->Font.Color, Color()};
}

void TMainForm::ApplyLookAndPhases(const store::Settings& settings) {
    ApplyPopupLook(*this, Parts(), settings);
    FInterval = reminder::Minutes{settings.Interval};
    FShowTime = reminder::Tenths{settings.ShowTime};
}

void TMainForm::ApplySettings(const store::Settings& settings) {
    ApplyLookAndPhases(settings);
    FAutoStart = settings.AutoStart;
}

void TMainForm::ApplyEditedSettings(const store::Settings& edited) {
    ApplyLookAndPhases(edited);
    SetAutoStart(edited.AutoStart);
    Timer1->SetInterval(reminder::HiddenPhase(FInterval).count());
}

void TMainForm::SetAutoStart(bool Value) {
    store::SetAutoStart(FAutoStart, Value, FRunScope);
}

void TMainForm::FormShow(vcl::TObject*) {
    FitPopup(*this, Parts());
}

void TMainForm::PlaceReminder() {
    // Shown as it always was: centred on the primary only when re-armed.
    if (FPopupMonitor == reminder::PopupMonitor::Primary)
        return;
    plat::Windows& win = plat::windows();
    FCopyMonitors =
        reminder::PopupMonitors(FPopupMonitor, win.monitors(), plat::presence().foreground(),
                                win.monitorAt(win.cursorPos()));
    CentreAtNextShow(FCopyMonitors.front());
    FCopyMonitors.erase(FCopyMonitors.begin());
}

void TMainForm::ShowCopies() {
    for (std::size_t i = 0; i < FCopyMonitors.size(); ++i) {
        if (i == FCopies.size()) {
            FCopies.push_back(new TPopupCopy(this));
            FCopies.back()->SetKeepOutOfCaptures(KeepOutOfCaptures());
        }
        FCopies[i]->ShowOn(FCopyMonitors[i], CurrentSettings());
    }
}

void TMainForm::HideReminder() {
    Hide();
    for (TPopupCopy* copy : FCopies)
        copy->Hide();
}

void TMainForm::FormAfterMonitorDpiChanged(vcl::TObject*, int, int) {
    FDesign.Layout();
    FormShow(this);
}

void TMainForm::FormDestroy(vcl::TObject*) {
    store::SaveSettings(CurrentSettings());
}

void TMainForm::Timer1Timer(vcl::TObject*) {
    // The moment is asked only when a reminder falls due, and not while
    // the cycle is to rest.
    Go(reminder::CycleEvent::Tick,
       FShowing || FMoment->Resting() ? reminder::Due::Show : FMoment->AtDue(Timer1->Interval()));
}

reminder::CycleState TMainForm::Cycle() const {
    return {FShowing,        Suspend1->Checked, Timer1->Enabled(),
            FMoment->Held(), FRestPaused,       FMoment->Resting()};
}

void TMainForm::Go(reminder::CycleEvent event, reminder::Due due) {
    const bool wasSuspended = Suspend1->Checked;
    const bool wasShowing = FShowing;
    const reminder::CycleStep step = reminder::NextStep(Cycle(), event, due);
    if (step.ForgetMoment)
        FMoment->Forget();
    switch (step.Popup) {
    case reminder::PopupChange::None:
        break;
    case reminder::PopupChange::Show:
        PlaceReminder();
        Show();
        break;
    case reminder::PopupChange::Hide:
        HideReminder();
        break;
    case reminder::PopupChange::Preview:
        // Always a fresh show, even if the pop-up is up: hidden first, so
        // that it is centred and counted afresh.
        HideReminder();
        FormShow(this);
        SetPosition(vcl::poDesigned);
        SetPosition(vcl::poScreenCenter);
        PlaceReminder();
        Show();
        break;
    }
    // Stopped first: a new length equal to the old would go on counting.
    if (step.Timer == reminder::TimerRun::Restart)
        Timer1->SetEnabled(false);
    // The visible change first, the flags after the length: a failed length
    // keeps the phase.
    if (step.Length == reminder::PhaseLength::Hidden)
        Timer1->SetInterval(reminder::HiddenPhase(FInterval).count());
    else if (step.Length == reminder::PhaseLength::Shown)
        Timer1->SetInterval(reminder::ShowPhase(FShowTime).count());
    FShowing = step.Next.Showing;
    Suspend1->Checked = step.Next.Suspended;
    FRestPaused = step.Next.RestPaused;
    if (step.Timer == reminder::TimerRun::Off)
        Timer1->SetEnabled(false);
    else if (step.Timer != reminder::TimerRun::Keep)
        Timer1->SetEnabled(true);
    // A suspension of a set length counts from when it begins.
    if (step.Next.Suspended != wasSuspended)
        CountSuspension(step.Next.Suspended ? FSuspendMinutes : 0);
    if (wasShowing && !FShowing)
        FCommands->PostHeld();
}

void TMainForm::TrayIcon1MouseMove(vcl::TObject*) {
    // Told to the shell only when it changes: the pointer moves often.
    const std::string tip = reminder::StateTip(design::splash::TrayIcon1.ToolTip, StateFacts());
    if (tip != TrayIcon1->ToolTip())
        TrayIcon1->SetToolTip(tip);
}

reminder::TipFacts TMainForm::StateFacts() const {
    reminder::TipFacts facts;
    facts.Suspended = Suspend1->Checked;
    if (facts.Suspended && FSuspendTimer && FSuspendTimer->Enabled())
        facts.SuspendedUntil = reminder::After(plat::presence().localTime(),
                                               reminder::Milliseconds{FSuspendTimer->Remaining()});
    facts.RestingUntil = FMoment->RestingUntil();
    if (FMoment->Away())
        facts.Wait = reminder::Waiting::Away;
    else if (FMoment->HeldFor() == reminder::Quiet::FullScreen)
        facts.Wait = reminder::Waiting::FullScreen;
    else if (FMoment->HeldFor() == reminder::Quiet::Call)
        facts.Wait = reminder::Waiting::Call;
    if (Timer1->Enabled()) {
        // A shown reminder's phase ends first; the hidden one follows.
        facts.NextIn = reminder::Milliseconds{Timer1->Remaining()};
        if (FShowing)
            *facts.NextIn += reminder::HiddenPhase(FInterval);
    }
    return facts;
}

void TMainForm::Suspend1Click(vcl::TObject*) {
    Go(reminder::CycleEvent::Suspend);
}

void TMainForm::Settings1Click(vcl::TObject*) {
    if (FShowing)
        return;
    // The tray menu stays usable while the dialog is open: a repeated
    // command only brings forward the window the user must answer, the
    // dialog or its colour picker or error report, never the dialog that
    // waits for them.
    if (SettingsForm) {
        vcl::Application->BringToFront();
        return;
    }
    {
        // This command releases its own dialog, however the dialog ends.
        struct ReleaseDialog {
            ~ReleaseDialog() {
                if (SettingsForm)
                    std::exchange(SettingsForm, nullptr)->Release();
            }
        } release;
        // Made before the cycle stops: a dialog that cannot be made is
        // reported, and the reminders go on as before.
        vcl::CreateForm(this, SettingsForm);
        Go(reminder::CycleEvent::SettingsOpens);
        SettingsForm->ShowModal();
    }
    Go(reminder::CycleEvent::Preview);
}

TMainForm::~TMainForm() {
    vcl::Application->OnWindowMessage = nullptr;
}

void TMainForm::SecondStart() {
    // The user started the program again, which ended at once: this copy
    // shows that it runs, unless it is ending or already in view.
    if (Destroying() || FShowing)
        return;
    if (SettingsForm)
        vcl::Application->BringToFront();
    else
        Go(reminder::CycleEvent::Preview);
}

void TMainForm::Perform(const reminder::Command& command) {
    FCommands->Post(command);
}

void TMainForm::CarryOut(const reminder::Command& command) {
    // An error report at the program's end lets messages in.
    if (Destroying())
        return;
    switch (command.Kind) {
    case reminder::CommandKind::Show:
        SecondStart();
        break;
    case reminder::CommandKind::Quit:
        Quit1Click(this);
        break;
    case reminder::CommandKind::Resume:
        // As if a suspension had run its course: a preview shows on.
        if (Suspend1->Checked)
            Go(reminder::CycleEvent::SuspendEnds);
        break;
    case reminder::CommandKind::Settings:
        if (!HeldWhileShown(command))
            Settings1Click(this);
        break;
    case reminder::CommandKind::Suspend:
        if (!HeldWhileShown(command) && !Suspend1->Checked)
            Suspend1Click(this);
        break;
    case reminder::CommandKind::SuspendFor:
        if (HeldWhileShown(command))
            break;
        if (!Suspend1->Checked)
            Suspend1Click(this);
        // Its own length, from now, also for a suspension already running.
        CountSuspension(command.Minutes);
        break;
    }
}

bool TMainForm::HeldWhileShown(const reminder::Command& command) {
    if (!FShowing)
        return false;
    FCommands->Hold(command);
    return true;
}

void TMainForm::CountSuspension(std::int32_t minutes) {
    if (minutes <= 0) {
        if (FSuspendTimer)
            FSuspendTimer->SetEnabled(false);
        return;
    }
    if (!FSuspendTimer) {
        // Counting only while suspended.
        FSuspendTimer = new vcl::TTimer(this);
        FSuspendTimer->SetEnabled(false);
        FSuspendTimer->SetOnTimer([this](vcl::TObject*) { Go(reminder::CycleEvent::SuspendEnds); });
    }
    // Stopped first: a new length equal to the old would go on counting.
    FSuspendTimer->SetEnabled(false);
    FSuspendTimer->SetInterval(
        std::chrono::duration_cast<reminder::Milliseconds>(reminder::Minutes{minutes}).count());
    FSuspendTimer->SetEnabled(true);
}

void TMainForm::Quit1Click(vcl::TObject*) {
    Close();
}
