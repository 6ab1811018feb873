#include "vcl/Graphics.h"

namespace vcl {

plat::Rgb ColorToRGB(TColor colour) {
    if (colour & 0x80000000u)
        return plat::windows().sysColor(static_cast<int>(colour & 0xFF));
    return colour & 0x00FFFFFF;
}

void TIcon::LoadFromResourceName(const std::string& name) {
    FResourceName = name;
    FHandle = plat::windows().loadIcon(name, 0);
}

std::uintptr_t TIcon::HandleOfSize(int size) const {
    return Empty() ? 0 : plat::windows().loadIcon(FResourceName, size);
}

} // namespace vcl
