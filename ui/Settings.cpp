#include "ui/Settings.h"

#include "ui/SettingsDesign.h"

TSettingsForm* SettingsForm = nullptr;

TSettingsForm::TSettingsForm(vcl::TComponent* AOwner, TSettingsOwner& settingsOwner)
    : vcl::TForm(AOwner), FSettingsOwner(settingsOwner), FDesign(*this, design::settings::Form) {
    namespace d = design::settings;
    FClassName = "TSettingsForm";

    auto handler = [this](void (TSettingsForm::*method)(vcl::TObject*)) {
        return [this, method](vcl::TObject* Sender) { (this->*method)(Sender); };
    };

    Edit1 = FDesign.Make(d::Edit1);
    Label1 = FDesign.Make(d::Label1);
    SpinEdit1 = FDesign.Make(d::SpinEdit1);
    SpinEdit2 = FDesign.Make(d::SpinEdit2);
    Label2 = FDesign.Make(d::Label2);
    Label3 = FDesign.Make(d::Label3);
    Button1 = FDesign.Make(d::Button1, handler(&TSettingsForm::Button1Click));
    Button2 = FDesign.Make(d::Button2, handler(&TSettingsForm::Button2Click));
    Label4 = FDesign.Make(d::Label4);
    Label5 = FDesign.Make(d::Label5);
    Label6 = FDesign.Make(d::Label6);
    Label7 = FDesign.Make(d::Label7);
    Label8 = FDesign.Make(d::Label8);
    Label9 = FDesign.Make(d::Label9);
    CheckBox1 = FDesign.Make(d::CheckBox1);
    Bevel1 = FDesign.Make(d::Bevel1);

    ColorDialog1 = new vcl::TColorDialog(this);
    ColorDialog1->Options = vcl::cdFullOpen;

    Panel1 = FDesign.Make(d::Panel1);
    Button3 = FDesign.Make(d::Button3, handler(&TSettingsForm::Button3Click));
    Button4 = FDesign.Make(d::Button4, handler(&TSettingsForm::Button4Click));
    FDesign.Layout();

    OnCreate = handler(&TSettingsForm::FormCreate);
    OnAfterMonitorDpiChanged = [this](vcl::TObject* Sender, int OldDPI, int NewDPI) {
        FormAfterMonitorDpiChanged(Sender, OldDPI, NewDPI);
    };
}

void TSettingsForm::FormAfterMonitorDpiChanged(vcl::TObject*, int, int) {
    FDesign.Layout();
}

void TSettingsForm::FormCreate(vcl::TObject*) {
    const store::Settings settings = FSettingsOwner.CurrentSettings();
    Edit1->SetText(settings.Text);
    SpinEdit1->SetValue(settings.Interval);
    SpinEdit2->SetValue(settings.ShowTime);
    CheckBox1->SetChecked(settings.AutoStart);
    Panel1->SetColor(settings.WindowColour);
    Panel1->SetFontColor(settings.TextColour);
}

void TSettingsForm::Button1Click(vcl::TObject*) {
    // Alt+O presses OK without leaving a spin field, so a number typed out
    // of bounds is put right here as leaving the field would.
    SpinEdit1->ClampValue();
    SpinEdit2->ClampValue();

    FSettingsOwner.ApplyEditedSettings({Edit1->Text(), SpinEdit1->Value(), SpinEdit2->Value(),
                                        CheckBox1->Checked(), Panel1->Font.Color, Panel1->Color});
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
