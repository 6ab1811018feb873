#include "vcl/Graphics.h"

#include "platform/messages.h"
#include "vcl/SysUtils.h"

namespace vcl {

TFont TrueTypeDesign(const TFont& font) {
    TFont trueType = font;
    if (trueType.Name == "MS Sans Serif")
        trueType.Name = "Microsoft Sans Serif";
    return trueType;
}

TFont ScaleFont(const TFont& designed, int ppi) {
    TFont font = ppi == plat::DefaultDpi ? designed : TrueTypeDesign(designed);
    font.Height = MulDiv(designed.Height, ppi, plat::DefaultDpi);
    return font;
}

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
