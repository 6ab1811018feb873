#include "vcl/Controls.h"

#include "vcl/Forms.h"

namespace vcl {

TControl::TControl(TForm* AOwner) : TComponent(AOwner), FParent(AOwner) {
    FParent->InsertControl(this);
}

TControl::~TControl() {
    FParent->RemoveControl(this);
}

void TControl::SetLeft(int value) {
    SetBounds({value, FBounds.top, FBounds.width, FBounds.height});
}
void TControl::SetWidth(int value) {
    SetBounds({FBounds.left, FBounds.top, value, FBounds.height});
}

void TControl::SetBounds(const plat::Rect& bounds) {
    FBounds = bounds;
    Invalidate();
}

void TControl::SetVisible(bool value) {
    FVisible = value;
    Invalidate();
}

void TControl::Invalidate() {
    FParent->Invalidate();
}

} // namespace vcl
