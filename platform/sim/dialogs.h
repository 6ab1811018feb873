// The simulated common dialogs: the scripted user answers them.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <optional>
#include <vector>

namespace plat::sim {

struct ColorRequest {
    WindowId owner = 0;
    Rgb colour = 0;
    CustomColours custom{};
    bool fullOpen = false;
};

class SimDialogs final : public Dialogs {
  public:
    bool chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) override;

    std::vector<ColorRequest> colorRequests;
    // The user at the colour picker: the colour confirmed (custom colours
    // may be changed in the request), or nothing to cancel. Without it the
    // user cancels.
    std::function<std::optional<Rgb>(ColorRequest&)> onChooseColor;
};

} // namespace plat::sim
