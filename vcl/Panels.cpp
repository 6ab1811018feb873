#include "vcl/Panels.h"

#include "vcl/Forms.h"

namespace vcl {

namespace {

// One bevel ring of r, drawn inside it; the rest of r is what is left.
plat::Rect Bevel(plat::Canvas& canvas, const plat::Rect& r, TBevelCut cut) {
    if (cut == bvNone)
        return r;
    const bool raised = cut == bvRaised;
    Frame3D(canvas, r, raised ? clBtnHighlight : clBtnShadow,
            raised ? clBtnShadow : clBtnHighlight);
    return {r.left + 1, r.top + 1, r.width - 2, r.height - 2};
}

} // namespace

void Frame3D(plat::Canvas& canvas, const plat::Rect& r, TColor topLeft, TColor bottomRight) {
    const plat::Rgb light = ColorToRGB(topLeft);
    const plat::Rgb dark = ColorToRGB(bottomRight);
    canvas.fillRect({r.left, r.top, r.width - 1, 1}, light);
    canvas.fillRect({r.left, r.top, 1, r.height - 1}, light);
    canvas.fillRect({r.left, r.top + r.height - 1, r.width, 1}, dark);
    canvas.fillRect({r.left + r.width - 1, r.top, 1, r.height}, dark);
}

void TPanel::SetColor(TColor value) {
    Color = value;
    Invalidate();
}

void TPanel::SetFontColor(TColor value) {
    Font.Color = value;
    Invalidate();
}

void TPanel::Paint(plat::Canvas& canvas) {
    plat::Rect inside = Bevel(canvas, BoundsRect(), BevelOuter);
    inside = Bevel(canvas, inside, BevelInner);
    canvas.fillRect(inside, ColorToRGB(Color));
    const int textHeight =
        plat::windows().textExtent(Parent()->Handle(), Font.Typeface(), Caption).height;
    const plat::Rect line{inside.left, inside.top + (inside.height - textHeight) / 2, inside.width,
                          textHeight};
    canvas.drawText(line, Caption, Font.Typeface(), ColorToRGB(Font.Color), plat::taCenter);
}

void TBevel::Paint(plat::Canvas& canvas) {
    Frame3D(canvas, BoundsRect(), clBtnShadow, clBtnHighlight);
}

} // namespace vcl
