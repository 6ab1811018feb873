// What the pop-up shows, made from its design, and how it fits its text:
// the pop-up and its copies on other monitors are made and fitted alike.
#pragma once

#include "store/SettingsStore.h"
#include "vcl/Design.h"
#include "vcl/Forms.h"
#include "vcl/GraphicCtrls.h"
#include "vcl/StdCtrls.h"

struct PopupParts {
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TImage* Image1;
    vcl::TImage* Image2;
    vcl::TShape* Shape1;
};

// Made in stacking order: the frame last, over the pictures; then laid out.
PopupParts MakePopupParts(vcl::TDesignReader& design);

// The settings' text in their colours, the label's ground always the
// window's.
void ApplyPopupLook(vcl::TForm& form, const PopupParts& parts, const store::Settings& look);

// The form as wide as its text needs at its dots per inch, the parts
// following: the text keeps its margins, the eyes their place from the
// centre.
void FitPopup(vcl::TForm& form, const PopupParts& parts);
