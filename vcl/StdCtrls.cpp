#include "vcl/StdCtrls.h"

#include "vcl/Forms.h"

namespace vcl {

void TLabel::SetCaption(const std::string& value) {
    FCaption = value;
    Invalidate();
}

TColor TLabel::Color() const {
    return FParentColor ? Parent()->Color() : FColor;
}

void TLabel::SetColor(TColor value) {
    FColor = value;
    FParentColor = false;
    Invalidate();
}

void TLabel::Paint(plat::Canvas& canvas) {
    canvas.fillRect(BoundsRect(), ColorToRGB(Color()));
    canvas.drawText(BoundsRect(), FCaption, Font.Typeface(), ColorToRGB(Font.Color), Alignment);
}

} // namespace vcl
