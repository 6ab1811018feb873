// Controls that paint themselves on their form's surface.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

#include <cstdint>
#include <functional>

namespace vcl {

class TForm;

// The button of a mouse event, in the library's order (mbRight is 1).
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// The keys and buttons held during a mouse event, one bit each; 0 is none.
using TShiftState = std::uint32_t;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TControl : public TComponent {
  public:
    // Owned by and painted on form, above the controls created before it.
    explicit TControl(TForm* AOwner);
    ~TControl() override;

    int Left() const { return FBounds.left; }
    int Top() const { return FBounds.top; }
    int Width() const { return FBounds.width; }
    int Height() const { return FBounds.height; }
    plat::Rect BoundsRect() const { return FBounds; }
    void SetLeft(int value);
    void SetWidth(int value);
    virtual void SetBounds(const plat::Rect& bounds);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    TForm* Parent() const { return FParent; }
    virtual void Paint(plat::Canvas& canvas) = 0;

  protected:
    void Invalidate();

  private:
    TForm* FParent;
    plat::Rect FBounds;
    bool FVisible = true;
};

} // namespace vcl
