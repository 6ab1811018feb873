// The settings dialog: filled from its owner's settings when created; OK
// hands the edited settings back to the owner, which puts them in force.
#pragma once

#include "store/SettingsStore.h"
#include "vcl/Buttons.h"
#include "vcl/Design.h"
#include "vcl/Dialogs.h"
#include "vcl/Edits.h"
#include "vcl/Forms.h"
#include "vcl/Panels.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

#include <concepts>

// The owner of the dialog: what the dialog edits, and where the edited
// settings go.
class TSettingsOwner {
  public:
    virtual store::Settings CurrentSettings() const = 0;
    // Puts the edited settings in force; an error raised part way leaves
    // the dialog open with the earlier steps done.
    virtual void ApplyEditedSettings(const store::Settings& edited) = 0;

  protected:
    ~TSettingsOwner() = default;
};

class TSettingsForm : public vcl::TForm {
  public:
    // Owned by the component whose settings it edits.
    template <class Owner>
    requires std::derived_from<Owner, vcl::TComponent> && std::derived_from<Owner, TSettingsOwner>
    explicit TSettingsForm(Owner* AOwner) : TSettingsForm(AOwner, *AOwner) {}
    TSettingsForm(vcl::TComponent* AOwner, TSettingsOwner& settingsOwner);

    vcl::TEdit* Edit1;
    vcl::TLabel* Label1;
    vcl::TSpinEdit* SpinEdit1;
    vcl::TSpinEdit* SpinEdit2;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TButton* Button1;
    vcl::TButton* Button2;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label6;
    vcl::TLabel* Label7;
    vcl::TLabel* Label8;
    vcl::TLabel* Label9;
    vcl::TCheckBox* CheckBox1;
    vcl::TBevel* Bevel1;
    vcl::TColorDialog* ColorDialog1;
    vcl::TPanel* Panel1;
    vcl::TButton* Button3;
    vcl::TButton* Button4;

    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void Button4Click(vcl::TObject* Sender);
    void FormAfterMonitorDpiChanged(vcl::TObject* Sender, int OldDPI, int NewDPI);

  private:
    TSettingsOwner& FSettingsOwner;
    vcl::TDesignReader FDesign;
};

// The open dialog while the Settings command runs; null otherwise.
extern TSettingsForm* SettingsForm;
