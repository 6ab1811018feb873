// The pop-up window as designed: every position, size, font, colour and
// caption in one place, read by TMainForm when it is built.
#pragma once

#include "res/version.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GraphicCtrls.h"
#include "vcl/StdCtrls.h"

namespace design::splash {

struct FormDesign {
    vcl::TBorderStyle BorderStyle;
    vcl::TFormStyle FormStyle;
    bool Enabled;
    vcl::TPosition Position;
    plat::Rect Bounds; // client area; no frame
    vcl::TColor Color;
    vcl::TFont Font;
};

struct LabelDesign {
    plat::Rect Bounds;
    vcl::TAlignment Alignment;
    vcl::TFont Font;
    const char* Caption;
};

struct ImageDesign {
    plat::Rect Bounds;
    const char* ResourceName; // a 28 x 28 bitmap in the program's resources
};

struct ShapeDesign {
    plat::Rect Bounds;
    vcl::TColor PenColor;
    int PenWidth;
    vcl::TBrushStyle BrushStyle;
};

struct TimerDesign {
    std::uint32_t Interval;
    bool Enabled;
};

inline const FormDesign Form{vcl::bsNone,
                             vcl::fsStayOnTop,
                             false,
                             vcl::poScreenCenter,
                             {238, 426, 252, 91},
                             vcl::clBtnFace,
                             {"MS Sans Serif", -11, plat::DefaultCharset, vcl::clWindowText}};

inline const LabelDesign Label1{
    {0, 28, 249, 55}, vcl::taCenter, {"Arial", -48, plat::DefaultCharset, vcl::clRed}, "Blinkora!"};

inline const LabelDesign Label2{{0, 8, 257, 14},
                                vcl::taCenter,
                                {"Arial", -11, plat::DefaultCharset, vcl::clBlue},
                                "Blinkora " BLINKORA_VERSION_NAME " by Quillmere"};

// The eyes: the left one's outer corner points to the window's left edge;
// the right one is its mirror image.
inline const ImageDesign Image1{{16, 0, 28, 28}, "EYELEFT"};
inline const ImageDesign Image2{{216, 0, 28, 28}, "EYERIGHT"};

// The frame, 2 pixels inside every edge of the 91-pixel-high window.
inline const ShapeDesign Shape1{{2, 2, 247, 87}, vcl::clBlack, 1, vcl::bsClear};

inline const TimerDesign Timer1{2000, true};

// How the pop-up fits its text at each show: the text keeps a margin, the
// labels span the window, the frame keeps inside it and the eyes keep their
// place from the centre, so the whole stays symmetric at any width.
struct FitDesign {
    int TextMargins;   // both sides together
    int MinWidth;      // a short text still leaves room for the eyes
    int FrameMargins;  // both sides together
    int EyeFromCentre; // to each eye's outer edge
};

inline const FitDesign Fit{32, 260, 4, 115};

struct TrayIconDesign {
    bool Active;
    const char* ToolTip;
};

inline const TrayIconDesign TrayIcon1{true, "Blinkora"};

struct MenuItemDesign {
    const char* Caption;
};

inline const MenuItemDesign Suspend1{"S&uspend"};
inline const MenuItemDesign Settings1{"&Settings"};
inline const MenuItemDesign Quit1{"&Quit"};

} // namespace design::splash
