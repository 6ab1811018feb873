// The system's colour picker.
#pragma once

#include "platform/dialogs.h"
#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace vcl {

enum TColorDialogOption : unsigned { cdFullOpen = 1 };

// Custom colours the user defines stay for the life of the component.
class TColorDialog : public TComponent {
  public:
    explicit TColorDialog(TComponent* AOwner);

    TColor Color = clBlack;
    unsigned Options = 0;
    // Opens the picker on Color, modal to the whole program. True when the
    // user confirms: Color is then the chosen RGB value; otherwise Color
    // stays as it was.
    bool Execute();

  private:
    plat::CustomColours FCustomColors;
};

} // namespace vcl
