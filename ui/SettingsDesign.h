// The settings dialog as designed: every position, size, caption and tab
// stop in one place, read by TSettingsForm when it is built. Positions are
// in the client area, in pixels at 96 dots per inch.
#pragma once

#include "res/version.h"
#include "vcl/Forms.h"
#include "vcl/Panels.h"
#include "vcl/StdCtrls.h"

namespace design::settings {

struct FormDesign {
    const char* Caption;
    vcl::TBorderStyle BorderStyle;
    vcl::TPosition Position;
    plat::Point Origin; // never seen: the dialog is centred when shown
    plat::Size ClientSize;
    vcl::TColor Color;
    vcl::TFont Font; // every control's font
};

struct LabelDesign {
    plat::Rect Bounds;
    vcl::TAlignment Alignment;
    bool AutoSize; // the width follows the caption
    const char* Caption;
};

struct EditDesign {
    plat::Rect Bounds;
    int TabOrder;
    int MaxLength;
};

struct SpinDesign {
    plat::Rect Bounds;
    int TabOrder;
    int MinValue;
    int MaxValue;
    int Value;
};

struct ButtonDesign {
    plat::Rect Bounds;
    int TabOrder;
    const char* Caption;
    bool Cancel;
};

struct PanelDesign {
    plat::Rect Bounds;
    vcl::TBevelCut BevelOuter;
    vcl::TBevelCut BevelInner;
    const char* Caption;
};

#define BLINKORA_STRING(x) #x
#define BLINKORA_VERSION_TEXT(major, minor) BLINKORA_STRING(major) "." BLINKORA_STRING(minor)

inline const FormDesign Form{"Blinkora settings",
                             vcl::bsSingle,
                             vcl::poScreenCenter,
                             {319, 224},
                             {169, 250},
                             vcl::clBtnFace,
                             {"MS Sans Serif", -11, plat::DefaultCharset, vcl::clWindowText}};

inline const LabelDesign Label1{{8, 8, 57, 13}, vcl::taLeft, true, "Pop-up text:"};
inline const EditDesign Edit1{{8, 24, 153, 21}, 0, 30};
inline const PanelDesign Panel1{{8, 48, 89, 25}, vcl::bvLowered, vcl::bvRaised, "Window colors"};
inline const ButtonDesign Button3{{104, 48, 25, 25}, 7, "FG", false};
inline const ButtonDesign Button4{{136, 48, 25, 25}, 8, "BG", false};
inline const LabelDesign Label2{{0, 83, 57, 13}, vcl::taRight, false, "Interval:"};
inline const SpinDesign SpinEdit1{{64, 80, 65, 22}, 1, 1, 32767, 1};
inline const LabelDesign Label9{{132, 83, 16, 13}, vcl::taLeft, true, "min"};
inline const LabelDesign Label3{{0, 107, 57, 13}, vcl::taRight, false, "Show time:"};
inline const SpinDesign SpinEdit2{{64, 104, 65, 22}, 2, 1, 32767, 1};
inline const LabelDesign Label8{{132, 107, 34, 13}, vcl::taLeft, true, "sec/10"};
inline const ButtonDesign CheckBox1{{8, 128, 161, 17}, 5, "Start when Windows starts", false};
inline const plat::Rect Bevel1{4, 149, 161, 68};
inline const LabelDesign Label4{
    {8, 152, 153, 13}, vcl::taCenter, false, "Blinkora " BLINKORA_VERSION_NAME " was written by"};
inline const LabelDesign Label5{{8, 168, 153, 13}, vcl::taCenter, false, "Quillmere, 2026"};
inline const LabelDesign Label7{{8, 184, 153, 13}, vcl::taCenter, false, "quillmere@example.org"};
inline const LabelDesign Label6{
    {8, 200, 153, 13},
    vcl::taCenter,
    false,
    "Made with MinGW GCC " BLINKORA_VERSION_TEXT(__GNUC__, __GNUC_MINOR__)};
inline const ButtonDesign Button2{{8, 224, 73, 25}, 4, "&Cancel", true};
inline const ButtonDesign Button1{{88, 224, 73, 25}, 3, "&OK", false};

#undef BLINKORA_VERSION_TEXT
#undef BLINKORA_STRING

} // namespace design::settings
