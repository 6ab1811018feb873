// Standard controls.
#pragma once

#include "vcl/Controls.h"

#include <string>

namespace vcl {

using TAlignment = plat::TextAlign;
using plat::taCenter;
using plat::taLeft;
using plat::taRight;

// One line of text at the top of its box, on its own colour.
class TLabel : public TControl {
  public:
    using TControl::TControl;

    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // Follows the form's colour until a colour of its own is set.
    TColor Color() const;
    void SetColor(TColor value);
    TFont Font;
    TAlignment Alignment = taLeft;

    void Paint(plat::Canvas& canvas) override;

  private:
    std::string FCaption;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
};

} // namespace vcl
