#include "ui/PopupLook.h"

#include "ui/SplashDesign.h"

PopupParts MakePopupParts(vcl::TDesignReader& design) {
    PopupParts parts{};
    parts.Label1 = design.Make(design::splash::Label1);
    parts.Label2 = design.Make(design::splash::Label2);
    parts.Image1 = design.Make(design::splash::Image1);
    parts.Image2 = design.Make(design::splash::Image2);
    parts.Shape1 = design.Make(design::splash::Shape1);
    design.Layout();
    return parts;
}

void ApplyPopupLook(vcl::TForm& form, const PopupParts& parts, const store::Settings& look) {
    parts.Label1->SetCaption(look.Text);
    form.SetColor(look.WindowColour);
    parts.Label1->SetColor(look.WindowColour);
    parts.Label1->Font.Color = look.TextColour;
}

void FitPopup(vcl::TForm& form, const PopupParts& parts) {
    // The caption is measured as stored, so an '&' counts though not drawn.
    // Measured in the scaled font; the margins scale with it.
    using design::splash::Fit;
    const int textWidth =
        plat::windows()
            .textExtent(form.Handle(), parts.Label1->Font.Typeface(), parts.Label1->Caption())
            .width;
    form.SetWidth(vcl::CheckedAdd(textWidth, form.ScaleValue(Fit.TextMargins)));
    if (form.Width() < form.ScaleValue(Fit.MinWidth))
        form.SetWidth(form.ScaleValue(Fit.MinWidth));
    const int width = form.Width();
    parts.Label1->SetWidth(width);
    parts.Label2->SetWidth(width);
    parts.Shape1->SetWidth(vcl::CheckedAdd(width, -form.ScaleValue(Fit.FrameMargins)));
    parts.Image1->SetLeft(vcl::CheckedAdd(width / 2, -form.ScaleValue(Fit.EyeFromCentre)));
    parts.Image2->SetLeft(vcl::CheckedAdd(
        width / 2, form.ScaleValue(Fit.EyeFromCentre - design::splash::Image2.Bounds.width)));
}
