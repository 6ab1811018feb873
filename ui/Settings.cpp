#include "ui/Settings.h"

#include "reminder/Reminder.h"
#include "res/SettingsDesign.h"
#include "ui/Splash.h"

TSettingsForm* SettingsForm = nullptr;

namespace {

using design::settings::ButtonDesign;
using design::settings::LabelDesign;

vcl::TLabel* MakeLabel(vcl::TForm* form, const LabelDesign& d) {
    auto* label = new vcl::TLabel(form);
    label->Font = form->Font;
    label->Alignment = d.Alignment;
    label->SetCaption(d.Caption);
    plat::Rect bounds = d.Bounds;
    if (d.AutoSize)
        bounds.width =
            plat::windows().textExtent(form->Handle(), label->Font.Typeface(), d.Caption).width;
    label->SetBounds(bounds);
    return label;
}

vcl::TEdit* MakeEdit(vcl::TForm* form, const design::settings::EditDesign& d) {
    auto* edit = new vcl::TEdit(form);
    edit->SetBounds(d.Bounds);
    edit->TabOrder = d.TabOrder;
    edit->SetMaxLength(d.MaxLength);
    return edit;
}

vcl::TSpinEdit* MakeSpinEdit(vcl::TForm* form, const design::settings::SpinDesign& d) {
    auto* spin = new vcl::TSpinEdit(form);
    spin->SetBounds(d.Bounds);
    spin->TabOrder = d.TabOrder;
    spin->MinValue = d.MinValue;
    spin->MaxValue = d.MaxValue;
    spin->SetValue(d.Value);
    return spin;
}

vcl::TButton* MakeButton(vcl::TForm* form, const ButtonDesign& d, vcl::TNotifyEvent onClick) {
    auto* button = new vcl::TButton(form);
    button->SetBounds(d.Bounds);
    button->TabOrder = d.TabOrder;
    button->SetCaption(d.Caption);
    button->Cancel = d.Cancel;
    button->OnClick = std::move(onClick);
    return button;
}

} // namespace

TSettingsForm::TSettingsForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace design::settings;
    FClassName = "TSettingsForm";
    SetCaption(Form.Caption);
    SetBorderStyle(Form.BorderStyle);
    SetPosition(Form.Position);
    SetBounds({Form.Origin.x, Form.Origin.y, 0, 0});
    SetClientSize(Form.ClientSize.width, Form.ClientSize.height);
    SetColor(Form.Color);
    Font = Form.Font;

    auto handler = [this](void (TSettingsForm::*method)(vcl::TObject*)) {
        return [this, method](vcl::TObject* Sender) { (this->*method)(Sender); };
    };

    Edit1 = MakeEdit(this, design::settings::Edit1);
    Label1 = MakeLabel(this, design::settings::Label1);
    SpinEdit1 = MakeSpinEdit(this, design::settings::SpinEdit1);
    SpinEdit2 = MakeSpinEdit(this, design::settings::SpinEdit2);
    Label2 = MakeLabel(this, design::settings::Label2);
    Label3 = MakeLabel(this, design::settings::Label3);
    Button1 = MakeButton(this, design::settings::Button1, handler(&TSettingsForm::Button1Click));
    Button2 = MakeButton(this, design::settings::Button2, handler(&TSettingsForm::Button2Click));
    Label4 = MakeLabel(this, design::settings::Label4);
    Label5 = MakeLabel(this, design::settings::Label5);
    Label6 = MakeLabel(this, design::settings::Label6);
    Label7 = MakeLabel(this, design::settings::Label7);
    Label8 = MakeLabel(this, design::settings::Label8);
    Label9 = MakeLabel(this, design::settings::Label9);

    CheckBox1 = new vcl::TCheckBox(this);
    CheckBox1->SetBounds(design::settings::CheckBox1.Bounds);
    CheckBox1->TabOrder = design::settings::CheckBox1.TabOrder;
    CheckBox1->SetCaption(design::settings::CheckBox1.Caption);

    Bevel1 = new vcl::TBevel(this);
    Bevel1->SetBounds(design::settings::Bevel1);

    ColorDialog1 = new vcl::TColorDialog(this);
    ColorDialog1->Options = vcl::cdFullOpen;
    ColorDialog1->Ctl3D = true;

    Panel1 = new vcl::TPanel(this);
    Panel1->SetBounds(design::settings::Panel1.Bounds);
    Panel1->BevelOuter = design::settings::Panel1.BevelOuter;
    Panel1->BevelInner = design::settings::Panel1.BevelInner;
    Panel1->Caption = design::settings::Panel1.Caption;
    Panel1->Font = Font;

    Button3 = MakeButton(this, design::settings::Button3, handler(&TSettingsForm::Button3Click));
    Button4 = MakeButton(this, design::settings::Button4, handler(&TSettingsForm::Button4Click));

    OnCreate = handler(&TSettingsForm::FormCreate);
}

void TSettingsForm::FormCreate(vcl::TObject*) {
    Edit1->SetText(MainForm->Label1->Caption());
    SpinEdit1->SetValue(MainForm->Interval());
    SpinEdit2->SetValue(MainForm->ShowTime());
    CheckBox1->SetChecked(MainForm->AutoStart());
    Panel1->SetColor(MainForm->Color());
    Panel1->SetFontColor(MainForm->Label1->Font.Color);
}

void TSettingsForm::Button1Click(vcl::TObject*) {
    // Alt+O presses OK without leaving a spin field, so a number typed out
    // of bounds is put right here as leaving the field would.
    SpinEdit1->ClampValue();
    SpinEdit2->ClampValue();

    MainForm->Label1->SetCaption(Edit1->Text());
    MainForm->SetColor(Panel1->Color);
    MainForm->Label1->SetColor(Panel1->Color);
    MainForm->Label1->Font.Color = Panel1->Font.Color;
    MainForm->SetInterval(SpinEdit1->Value());
    MainForm->SetShowTime(SpinEdit2->Value());
    MainForm->SetAutoStart(CheckBox1->Checked());
    MainForm->Timer1->SetInterval(reminder::HiddenPhase(MainForm->Interval()));
    Close();
}

void TSettingsForm::Button2Click(vcl::TObject*) {
    Close();
}

void TSettingsForm::Button3Click(vcl::TObject*) {
    ColorDialog1->Color = Panel1->Font.Color;
    if (ColorDialog1->Execute())
        Panel1->SetFontColor(ColorDialog1->Color);
}

void TSettingsForm::Button4Click(vcl::TObject*) {
    ColorDialog1->Color = Panel1->Color;
    if (ColorDialog1->Execute())
        Panel1->SetColor(ColorDialog1->Color);
}
