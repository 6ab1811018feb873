#include "platform/sim/dialogs.h"

namespace plat::sim {

bool SimDialogs::chooseColor(WindowId owner, Rgb& colour, CustomColours& custom, bool fullOpen) {
    colorRequests.push_back({owner, colour, custom, fullOpen});
    ColorRequest request = colorRequests.back();
    const std::optional<Rgb> chosen = onChooseColor ? onChooseColor(request) : std::nullopt;
    if (!chosen)
        return false;
    colour = *chosen;
    custom = request.custom;
    return true;
}

} // namespace plat::sim
