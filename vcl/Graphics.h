// Colours, fonts and icons.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace vcl {

// An RGB value 0x00BBGGRR, or a system colour: top bit set, index in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnHighlight = 0x80000014;

plat::Rgb ColorToRGB(TColor colour);

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    int Charset = plat::DefaultCharset;
    TColor Color = clWindowText;

    plat::Font Typeface() const { return {Name, Height, Charset}; }
};

// The same design in TrueType: the bitmap "MS Sans Serif" has only the sizes
// of 96 DPI and only the characters of one code page; "Microsoft Sans
// Serif" has every size and is linked by the system to other scripts' fonts.
TFont TrueTypeDesign(const TFont& font);
// A designed font at ppi dots per inch: its height scaled as every designed
// size is, and at any DPI but 96 in TrueType.
TFont ScaleFont(const TFont& designed, int ppi);

// An icon from the program's resources; shared, so never destroyed by hand.
class TIcon {
  public:
    void LoadFromResourceName(const std::string& name);
    std::uintptr_t Handle() const { return FHandle; }
    bool Empty() const { return FHandle == 0; }
    // The same picture, size pixels square; 0 while empty.
    std::uintptr_t HandleOfSize(int size) const;

  private:
    std::string FResourceName;
    std::uintptr_t FHandle = 0;
};

} // namespace vcl
