// Controls that paint themselves on their form's surface.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace vcl {

class TForm;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned; // the shift keys held, as bits; 0 for none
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
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetBounds(const plat::Rect& bounds);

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
