// A field for a whole number, with up and down buttons at its right edge.
#pragma once

#include "vcl/Edits.h"

#include <cstdint>

namespace vcl {

class TSpinButton;

// Value reads the text as typed: a text that is no 32-bit whole number
// reads as MinValue, and a number outside the bounds is not clamped until
// the field loses the focus. Every write is clamped.
class TSpinEdit : public TEdit {
  public:
    explicit TSpinEdit(TForm* AOwner);

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Increment = 1;
    std::int32_t Value();
    void SetValue(std::int64_t value);
    // One Increment up (+1) or down (-1).
    void Step(int direction);
    // Puts a whole number out of bounds right, as leaving the field does;
    // other text stays.
    void ClampValue();

    void SetBounds(const plat::Rect& bounds) override;

  protected:
    plat::Rect WindowBounds() const override;
    std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void DoExit() override;

  private:
    std::int32_t Clamp(std::int64_t value) const;
    // Whether a typed UTF-16 unit may go into the field.
    bool IsValidChar(std::uintptr_t unit);

    TSpinButton* FButton;
};

// The up and down buttons of a spin field. A press steps once at once, again
// after 400 ms and then every 100 ms while it is held.
class TSpinButton : public TWinControl {
  public:
    TSpinButton(TForm* AOwner, TSpinEdit& field);

    static constexpr int ButtonWidth = 15; // at 96 dots per inch
    static constexpr int InitialRepeat = 400;
    static constexpr int Repeat = 100;

  protected:
    std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void PaintWindow(plat::Canvas& canvas) override;

  private:
    void Release();

    TSpinEdit& FField;
    int FDirection = 0; // the half held down: +1 up, -1 down
};

} // namespace vcl
