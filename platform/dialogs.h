// The system's common dialogs.
#pragma once

#include "platform/platform.h"

#include <array>

namespace plat {

using CustomColours = std::array<Rgb, 16>;

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The colour picker, modal to owner, opening on colour. On confirm
    // returns true with the choice in colour and the custom colours as the
    // user left them; on cancel returns false and changes neither.
    virtual bool chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) = 0;
};

} // namespace plat
