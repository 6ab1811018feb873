// The simulated common dialogs: the scripted user answers them.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <optional>
#include <vector>

namespace plat::sim {

class SimWindows;

struct ColorRequest {
    WindowId owner = 0;
    WindowId window = 0; // the picker's own window, while it is open
    Rgb colour = 0;
    CustomColours custom{};
    bool fullOpen = false;
};

class SimDialogs final : public Dialogs {
  public:
    explicit SimDialogs(SimWindows& windows) : windows_(windows) {}
    bool chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) override;

    std::vector<ColorRequest> colorRequests;
    // The user at the colour picker: the colour confirmed (custom colours
    // may be changed in the request), or nothing to cancel. Without it the
    // user cancels.
    std::function<std::optional<Rgb>(ColorRequest&)> onChooseColor;

  private:
    SimWindows& windows_;
};

} // namespace plat::sim
