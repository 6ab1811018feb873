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
    ApplyPopupLook(*this, FParts, look);
    SetCaption(look.Text);
    CentreAtNextShow(monitor);
    Show();
}
