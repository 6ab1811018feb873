// Panels and bevels, drawn on their form's surface.
#pragma once

#include "vcl/Controls.h"

#include <string>

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A one-pixel 3D frame just inside r.
void Frame3D(plat::Canvas& canvas, const plat::Rect& r, TColor topLeft, TColor bottomRight);

// A coloured box with a centred caption inside its bevels.
class TPanel : public TControl {
  public:
    using TControl::TControl;

    std::string Caption;
    TColor Color = clBtnFace;
    TFont Font;
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;

    void SetColor(TColor value);
    void SetFontColor(TColor value);
    void Paint(plat::Canvas& canvas) override;
};

// A lowered box frame.
class TBevel : public TControl {
  public:
    using TControl::TControl;
    void Paint(plat::Canvas& canvas) override;
};

} // namespace vcl
