// Controls that only draw: pictures and shapes.
#pragma once

#include "vcl/Controls.h"

#include <string>

namespace vcl {

// A bitmap from the program's resources, drawn opaque filling the control:
// unscaled where the control has the picture's size.
class TImage : public TControl {
  public:
    using TControl::TControl;

    void LoadFromResourceName(const std::string& name);
    void Paint(plat::Canvas& canvas) override;

  private:
    std::string FResourceName;
};

enum TBrushStyle { bsSolid, bsClear };

// Always solid: nothing here draws dashed lines.
struct TPen {
    TColor Color = clBlack;
    int Width = 1; // pixels
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// A rectangle: its outline in the pen's colour, filled by the brush unless
// the brush is clear.
class TShape : public TControl {
  public:
    using TControl::TControl;

    TPen Pen;
    TBrush Brush;

    void Paint(plat::Canvas& canvas) override;
};

} // namespace vcl
