#include "vcl/Dialogs.h"

#include "vcl/Forms.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {
    FCustomColors.fill(clWhite); // empty slots show white
}

bool TColorDialog::Execute() {
    // A system colour opens as its current RGB value.
    plat::Rgb colour = ColorToRGB(Color);
    bool chosen = false;
    {
        TTaskWindowsDisabled others;
        chosen = plat::dialogs().chooseColor(Application->Handle(), colour, FCustomColors,
                                             (Options & cdFullOpen) != 0);
    }
    if (chosen)
        Color = colour;
    return chosen;
}

} // namespace vcl
