// The pop-up again on another monitor, while the reminder shows there too:
// the same design and text, never the focus, no task-bar entry; screen
// readers hear the pop-up itself only.
#pragma once

#include "ui/PopupLook.h"
#include "vcl/Design.h"
#include "vcl/Forms.h"

class TPopupCopy : public vcl::TForm {
  public:
    explicit TPopupCopy(vcl::TComponent* AOwner);

    // Shows the text in its colours, centred on monitor at its DPI.
    void ShowOn(const plat::Monitor& monitor, const store::Settings& look);

  private:
    vcl::TDesignReader FDesign;
    PopupParts FParts;
};
