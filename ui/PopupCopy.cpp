#include "ui/PopupCopy.h"

#include "ui/SplashDesign.h"

TPopupCopy::TPopupCopy(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner), FDesign(*this, design::splash::Form), FParts(MakePopupParts(FDesign)) {
    FClassName = "TPopupCopy";
    OnShow = [this](vcl::TObject*) { FitPopup(*this, FParts); };
    OnAfterMonitorDpiChanged = [this](vcl::TObject*, int, int) {
        FDesign.Layout();
        FitPopup(*this, FParts);
    };
}

void TPopupCopy::ShowOn(const plat::Monitor& monitor, const store::Settings& look) {
    FParts.Label1->SetCaption(look.Text);
    FParts.Label1->Font.Color = look.TextColour;
    FParts.Label1->SetColor(look.WindowColour);
    SetColor(look.WindowColour);
    SetCaption(look.Text);
    CentreAtNextShow(monitor);
    Show();
}
