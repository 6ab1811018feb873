// The pop-up window as designed: every position, size, font, colour and
// caption in one place, read by TMainForm when it is built.
#pragma once

#include "res/version.h"
#include "vcl/Design.h"

#include <cstdint>

namespace design::splash {

struct TimerDesign {
    std::uint32_t Interval;
    bool Enabled;
};

// No frame: the client area is the whole window.
inline const vcl::TFormDesign Form{
    .BorderStyle = vcl::bsNone,
    .FormStyle = vcl::fsStayOnTop,
    .Enabled = false,
    .Position = vcl::poScreenCenter,
    .Origin = {238, 426},
    .ClientSize = {252, 91},
    .Color = vcl::clBtnFace,
    .Font = {"MS Sans Serif", -11, plat::DefaultCharset, vcl::clWindowText}};

inline const vcl::TLabelDesign Label1{
    .Bounds = {0, 28, 249, 55},
    .Alignment = vcl::taCenter,
    .Caption = "Blinkora!",
    .Font = vcl::TFont{"Arial", -48, plat::DefaultCharset, vcl::clRed}};

inline const vcl::TLabelDesign Label2{
    .Bounds = {0, 8, 257, 14},
    .Alignment = vcl::taCenter,
    .Caption = "Blinkora " BLINKORA_VERSION_NAME " by Quillmere",
    .Font = vcl::TFont{"Arial", -11, plat::DefaultCharset, vcl::clBlue}};

// The eyes, 28 x 28 bitmaps: the left one's outer corner points to the
// window's left edge; the right one is its mirror image.
inline const vcl::TImageDesign Image1{{16, 0, 28, 28}, "EYELEFT"};
inline const vcl::TImageDesign Image2{{216, 0, 28, 28}, "EYERIGHT"};

// The frame, 2 pixels inside every edge of the 91-pixel-high window.
inline const vcl::TShapeDesign Shape1{{2, 2, 247, 87}, vcl::clBlack, 1, vcl::bsClear};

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
