// Controls that paint themselves on their form's surface.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace vcl {

class TForm;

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
