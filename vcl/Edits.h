// One-line edit fields.
#pragma once

#include "vcl/WinControls.h"

#include <string>

namespace vcl {

// Entering the field by keyboard selects its whole text.
class TEdit : public TWinControl {
  public:
    explicit TEdit(TForm* AOwner);

    std::string Text();
    void SetText(const std::string& value);
    // Limits typing and pasting only: text set by the program is kept whole.
    void SetMaxLength(int value);
    void SelectAll();
    bool WantsChars() const override { return true; }

  protected:
    // What is typed may be in any script: the form's font in the design
    // the system links to other scripts' fonts.
    TFont ControlFont() const override;
    std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;
};

} // namespace vcl
