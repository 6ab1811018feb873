#include "platform/sim/dialogs.h"

#include "platform/sim/sim.h"

namespace plat::sim {

bool SimDialogs::chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) {
    const SystemWindow picker(windows_, owner);
    colorRequests.push_back({owner, picker.id(), colour, custom, fullOpen});
    ColorRequest request = colorRequests.back();
    const std::optional<Rgb> chosen = onChooseColor ? onChooseColor(request) : std::nullopt;
    if (!chosen)
        return false;
    colour = *chosen;
    custom = request.custom;
    return true;
}

} // namespace plat::sim
