#include "vcl/GraphicCtrls.h"

namespace vcl {

void TImage::LoadFromResourceName(const std::string& name) {
    FResourceName = name;
    Invalidate();
}

void TImage::Paint(plat::Canvas& canvas) {
    if (!FResourceName.empty())
        canvas.drawBitmap(BoundsRect(), FResourceName);
}

void TShape::Paint(plat::Canvas& canvas) {
    if (Brush.Style == bsSolid)
        canvas.fillRect(BoundsRect(), ColorToRGB(Brush.Color));
    canvas.frameRect(BoundsRect(), ColorToRGB(Pen.Color), Pen.Width);
}

} // namespace vcl
