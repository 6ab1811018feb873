#include "ui/Splash.h"

#include "reminder/Reminder.h"
#include "res/SplashDesign.h"
#include "store/AutoStart.h"
#include "ui/Settings.h"

#include <utility>

TMainForm* MainForm = nullptr;

namespace {

void ApplyDesign(vcl::TLabel& label, const design::splash::LabelDesign& d) {
    label.SetBounds(d.Bounds);
    label.Alignment = d.Alignment;
    label.Font = d.Font;
    label.SetCaption(d.Caption);
}

void ApplyDesign(vcl::TImage& image, const design::splash::ImageDesign& d) {
    image.SetBounds(d.Bounds);
    image.LoadFromResourceName(d.ResourceName);
}

void ApplyDesign(vcl::TShape& shape, const design::splash::ShapeDesign& d) {
    shape.SetBounds(d.Bounds);
    shape.Pen.Color = d.PenColor;
    shape.Brush.Style = d.BrushStyle;
}

vcl::TMenuItem* AddMenuItem(vcl::TPopupMenu& menu, const design::splash::MenuItemDesign& d,
                            vcl::TNotifyEvent onClick) {
    auto* item = new vcl::TMenuItem(&menu);
    item->Caption = d.Caption;
    item->OnClick = std::move(onClick);
    return item;
}

} // namespace

TMainForm::TMainForm(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner),
      FSecondStartMessage(plat::windows().registerWindowMessage(SecondStartMessage)) {
    using namespace design::splash;
    FClassName = "TMainForm";
    SetBorderStyle(Form.BorderStyle);
    SetFormStyle(Form.FormStyle);
    SetEnabled(Form.Enabled);
    SetPosition(Form.Position);
    SetBounds(Form.Bounds);
    SetColor(Form.Color);
    Font = Form.Font;

    Label1 = new vcl::TLabel(this);
    ApplyDesign(*Label1, design::splash::Label1);
    Label2 = new vcl::TLabel(this);
    ApplyDesign(*Label2, design::splash::Label2);
    // Created in stacking order: the frame last, over the pictures.
    Image1 = new vcl::TImage(this);
    ApplyDesign(*Image1, design::splash::Image1);
    Image2 = new vcl::TImage(this);
    ApplyDesign(*Image2, design::splash::Image2);
    Shape1 = new vcl::TShape(this);
    ApplyDesign(*Shape1, design::splash::Shape1);

    Timer1 = new vcl::TTimer(this);
    Timer1->SetInterval(design::splash::Timer1.Interval);
    Timer1->SetEnabled(design::splash::Timer1.Enabled);
    Timer1->SetOnTimer([this](vcl::TObject* Sender) { Timer1Timer(Sender); });

    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->SetActive(design::splash::TrayIcon1.Active);
    TrayIcon1->SetShowDesigning(design::splash::TrayIcon1.ShowDesigning);
    TrayIcon1->SetToolTip(design::splash::TrayIcon1.ToolTip);

    PopupMenu1 = new vcl::TPopupMenu(this);
    Suspend1 = AddMenuItem(*PopupMenu1, design::splash::Suspend1,
                           [this](vcl::TObject* Sender) { Suspend1Click(Sender); });
    Settings1 = AddMenuItem(*PopupMenu1, design::splash::Settings1,
                            [this](vcl::TObject* Sender) { Settings1Click(Sender); });
    Quit1 = AddMenuItem(*PopupMenu1, design::splash::Quit1,
                        [this](vcl::TObject* Sender) { Quit1Click(Sender); });
    TrayIcon1->SetPopupMenu(PopupMenu1);

    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](vcl::TObject* Sender) { FormDestroy(Sender); };
}

void TMainForm::FormCreate(vcl::TObject*) {
    // No task-bar entry for the whole run: the tray icon is the program's face.
    plat::windows().showWindow(vcl::Application->Handle(), plat::ShowMode::Hide);
    FShowTime = reminder::DefaultShowTime;
    FInterval = reminder::DefaultInterval;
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
    for (const vcl::Exception& failure : failures)
        vcl::Application->HandleException(failure);

    // A tick inside a report has ended the first show before the pop-up
    // came: the pop-up that the message loop shows next is a show like any
    // other, not one that stays up for an interval.
    if (!FShowing)
        StartShowPhase();
}

store::Settings TMainForm::CurrentSettings() const {
    return {Label1->Caption(), FInterval, FShowTime, FAutoStart, Label1->Font.Color, Color()};
}

void TMainForm::ApplySettings(const store::Settings& settings) {
    Label1->SetCaption(settings.Text);
    FInterval = settings.Interval;
    FShowTime = settings.ShowTime;
    FAutoStart = settings.AutoStart;
    Label1->Font.Color = settings.TextColour;
    SetColor(settings.WindowColour);
    Label1->SetColor(Color()); // the label's ground is always the window's
}

void TMainForm::SetAutoStart(bool Value) {
    store::SetAutoStart(FAutoStart, Value);
}

void TMainForm::FormShow(vcl::TObject*) {
    // The caption is measured as stored, so an '&' counts though not drawn.
    const int textWidth =
        plat::windows().textExtent(Handle(), Label1->Font.Typeface(), Label1->Caption()).width;
    SetWidth(vcl::CheckedAdd(textWidth, 32));
    if (Width() < 260)
        SetWidth(260);
    const int width = Width();
    Label1->SetWidth(width);
    Label2->SetWidth(width);
    Shape1->SetWidth(vcl::CheckedAdd(width, -4));
    Image1->SetLeft(vcl::CheckedAdd(width / 2, -115));
    Image2->SetLeft(vcl::CheckedAdd(width / 2, 87));
}

void TMainForm::FormDestroy(vcl::TObject*) {
    store::SaveSettings(CurrentSettings());
}

void TMainForm::Timer1Timer(vcl::TObject*) {
    // The visible change first, the flag last: a failed length keeps the phase.
    if (FShowing) {
        Hide();
        Timer1->SetInterval(reminder::HiddenPhase(FInterval));
        FShowing = false;
        // The preview after Settings ends a suspension only for its show time.
        if (Suspend1->Checked)
            Timer1->SetEnabled(false);
    } else {
        Show();
        Timer1->SetInterval(reminder::ShowPhase(FShowTime));
        FShowing = true;
    }
}

void TMainForm::Suspend1Click(vcl::TObject*) {
    if (FShowing)
        return;
    if (Suspend1->Checked) {
        Suspend1->Checked = false;
        Timer1->SetEnabled(true);
    } else {
        Suspend1->Checked = true;
        Timer1->SetEnabled(false);
    }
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
    Timer1->SetEnabled(false);

    {
        // This command releases its own dialog, however the dialog ends.
        struct ReleaseDialog {
            ~ReleaseDialog() {
                if (SettingsForm)
                    std::exchange(SettingsForm, nullptr)->Release();
            }
        } release;
        vcl::CreateForm(this, SettingsForm);
        SettingsForm->ShowModal();
    }
    Preview();
}

void TMainForm::Preview() {
    // Always a fresh show, even if a tick inside the dialog has just shown
    // the pop-up: hidden first, so that it is centred and counted afresh.
    Hide();
    FormShow(this);
    SetPosition(vcl::poDesigned);
    SetPosition(vcl::poScreenCenter);
    Show();
    StartShowPhase();
}

void TMainForm::StartShowPhase() {
    // Stopped first: a new length equal to the old would go on counting.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(reminder::ShowPhase(FShowTime));
    FShowing = true;
    Timer1->SetEnabled(true);
}

std::intptr_t TMainForm::WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    if (Msg == FSecondStartMessage) {
        SecondStart();
        return 0;
    }
    return vcl::TForm::WndProc(Msg, WParam, LParam);
}

void TMainForm::SecondStart() {
    // The user started the program again, which ended at once: this copy
    // shows that it runs, unless it is ending or already in view.
    if (Destroying() || FShowing)
        return;
    if (SettingsForm)
        vcl::Application->BringToFront();
    else
        Preview();
}

void TMainForm::Quit1Click(vcl::TObject*) {
    Close();
}
