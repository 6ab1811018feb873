#include "ui/Settings.h"

#include "ui/SettingsDesign.h"

#include <utility>

TSettingsForm* SettingsForm = nullptr;

namespace {

using design::settings::ButtonDesign;
using design::settings::LabelDesign;

// Sizes and places are left to ScaleParts, which follows the dots per inch.
vcl::TLabel* MakeLabel(vcl::TForm* form, const LabelDesign& d) {
    auto* label = new vcl::TLabel(form);
    label->Alignment = d.Alignment;
    label->SetCaption(d.Caption);
    return label;
}

// In the form's font; an auto-sized label as wide as its caption in it.
void ScaleLabel(vcl::TLabel& label, const LabelDesign& d) {
    vcl::TForm& form = *label.Parent();
    label.Font = form.Font;
    plat::Rect bounds = form.ScaleRect(d.Bounds);
    if (d.AutoSize)
        bounds.width =
            plat::windows().textExtent(form.Handle(), label.Font.Typeface(), d.Caption).width;
    label.SetBounds(bounds);
}

vcl::TEdit* MakeEdit(vcl::TForm* form, const design::settings::EditDesign& d) {
    auto* edit = new vcl::TEdit(form);
    edit->TabOrder = d.TabOrder;
    edit->SetMaxLength(d.MaxLength);
    return edit;
}

vcl::TSpinEdit* MakeSpinEdit(vcl::TForm* form, const design::settings::SpinDesign& d) {
    auto* spin = new vcl::TSpinEdit(form);
    spin->TabOrder = d.TabOrder;
    spin->MinValue = d.MinValue;
    spin->MaxValue = d.MaxValue;
    spin->SetValue(d.Value);
    return spin;
}

vcl::TButton* MakeButton(vcl::TForm* form, const ButtonDesign& d, vcl::TNotifyEvent onClick) {
    auto* button = new vcl::TButton(form);
    button->TabOrder = d.TabOrder;
    button->SetCaption(d.Caption);
    button->Cancel = d.Cancel;
    button->OnClick = std::move(onClick);
    return button;
}

} // namespace

TSettingsForm::TSettingsForm(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner), FSettingsOwner(dynamic_cast<TSettingsOwner&>(*AOwner)) {
    using namespace design::settings;
    FClassName = "TSettingsForm";
    SetCaption(Form.Caption);
    SetBorderStyle(Form.BorderStyle);
    SetPosition(Form.Position);
    SetBounds({ScaleValue(Form.Origin.x), ScaleValue(Form.Origin.y), 0, 0});
    // Sized before its window is made with the first control.
    SetClientSize(ScaleValue(Form.ClientSize.width), ScaleValue(Form.ClientSize.height));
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
    CheckBox1->TabOrder = design::settings::CheckBox1.TabOrder;
    CheckBox1->SetCaption(design::settings::CheckBox1.Caption);

    Bevel1 = new vcl::TBevel(this);

    ColorDialog1 = new vcl::TColorDialog(this);
    ColorDialog1->Options = vcl::cdFullOpen;

    Panel1 = new vcl::TPanel(this);
    Panel1->BevelOuter = design::settings::Panel1.BevelOuter;
    Panel1->BevelInner = design::settings::Panel1.BevelInner;
    Panel1->Caption = design::settings::Panel1.Caption;
    Panel1->Font = Font;

    Button3 = MakeButton(this, design::settings::Button3, handler(&TSettingsForm::Button3Click));
    Button4 = MakeButton(this, design::settings::Button4, handler(&TSettingsForm::Button4Click));
    ScaleParts();

    OnCreate = handler(&TSettingsForm::FormCreate);
    OnAfterMonitorDpiChanged = [this](vcl::TObject* Sender, int OldDPI, int NewDPI) {
        FormAfterMonitorDpiChanged(Sender, OldDPI, NewDPI);
    };
}

void TSettingsForm::ScaleParts() {
    namespace d = design::settings;
    Font = ScaleFont(d::Form.Font);
    SetClientSize(ScaleValue(d::Form.ClientSize.width), ScaleValue(d::Form.ClientSize.height));
    vcl::UpdateControlFonts(*this);
    for (auto [label, design] : {std::pair{Label1, &d::Label1},
                                 {Label2, &d::Label2},
                                 {Label3, &d::Label3},
                                 {Label4, &d::Label4},
                                 {Label5, &d::Label5},
                                 {Label6, &d::Label6},
                                 {Label7, &d::Label7},
                                 {Label8, &d::Label8},
                                 {Label9, &d::Label9}})
        ScaleLabel(*label, *design);
    Edit1->SetBounds(ScaleRect(d::Edit1.Bounds));
    SpinEdit1->SetBounds(ScaleRect(d::SpinEdit1.Bounds));
    SpinEdit2->SetBounds(ScaleRect(d::SpinEdit2.Bounds));
    for (auto [button, design] : {std::pair{Button1, &d::Button1},
                                  {Button2, &d::Button2},
                                  {Button3, &d::Button3},
                                  {Button4, &d::Button4}})
        button->SetBounds(ScaleRect(design->Bounds));
    CheckBox1->SetBounds(ScaleRect(d::CheckBox1.Bounds));
    Bevel1->SetBounds(ScaleRect(d::Bevel1));
    Panel1->SetBounds(ScaleRect(d::Panel1.Bounds));
    Panel1->Font.Name = Font.Name; // its colour is the pop-up's
    Panel1->Font.Height = Font.Height;
}

void TSettingsForm::FormAfterMonitorDpiChanged(vcl::TObject*, int, int) {
    ScaleParts();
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
