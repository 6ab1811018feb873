// The settings dialog as designed: every position, size, caption and tab
// stop in one place, read by TSettingsForm when it is built. Positions are
// in the client area, in pixels at 96 dots per inch.
#pragma once

#include "res/version.h"
#include "vcl/Design.h"

namespace design::settings {

#define BLINKORA_STRING(x) #x
#define BLINKORA_VERSION_TEXT(major, minor) BLINKORA_STRING(major) "." BLINKORA_STRING(minor)

// Never seen at its origin: the dialog is centred when shown. Its font is
// every control's.
inline const vcl::TFormDesign Form{
    .Caption = "Blinkora settings",
    .BorderStyle = vcl::bsSingle,
    .Position = vcl::poScreenCenter,
    .Origin = {319, 224},
    .ClientSize = {169, 250},
    .Color = vcl::clBtnFace,
    .Font = {"MS Sans Serif", -11, plat::DefaultCharset, vcl::clWindowText}};

inline const vcl::TLabelDesign Label1{{8, 8, 57, 13}, vcl::taLeft, true, "Pop-up text:"};
inline const vcl::TEditDesign Edit1{{8, 24, 153, 21}, 0, 30};
inline const vcl::TPanelDesign Panel1{
    {8, 48, 89, 25}, vcl::bvLowered, vcl::bvRaised, "Window colors"};
inline const vcl::TButtonDesign Button3{{104, 48, 25, 25}, 7, "FG", false};
inline const vcl::TButtonDesign Button4{{136, 48, 25, 25}, 8, "BG", false};
inline const vcl::TLabelDesign Label2{{0, 83, 57, 13}, vcl::taRight, false, "Interval:"};
inline const vcl::TSpinEditDesign SpinEdit1{{64, 80, 65, 22}, 1, 1, 32767, 1};
inline const vcl::TLabelDesign Label9{{132, 83, 16, 13}, vcl::taLeft, true, "min"};
inline const vcl::TLabelDesign Label3{{0, 107, 57, 13}, vcl::taRight, false, "Show time:"};
inline const vcl::TSpinEditDesign SpinEdit2{{64, 104, 65, 22}, 2, 1, 32767, 1};
inline const vcl::TLabelDesign Label8{{132, 107, 34, 13}, vcl::taLeft, true, "sec/10"};
inline const vcl::TCheckBoxDesign CheckBox1{{8, 128, 161, 17}, 5, "Start when Windows starts"};
inline const vcl::TBevelDesign Bevel1{{4, 149, 161, 68}};
inline const vcl::TLabelDesign Label4{
    {8, 152, 153, 13}, vcl::taCenter, false, "Blinkora " BLINKORA_VERSION_NAME " was written by"};
inline const vcl::TLabelDesign Label5{{8, 168, 153, 13}, vcl::taCenter, false, "Quillmere, 2026"};
inline const vcl::TLabelDesign Label7{
    {8, 184, 153, 13}, vcl::taCenter, false, "quillmere@example.org"};
inline const vcl::TLabelDesign Label6{
    {8, 200, 153, 13},
    vcl::taCenter,
    false,
    "Made with MinGW GCC " BLINKORA_VERSION_TEXT(__GNUC__, __GNUC_MINOR__)};
inline const vcl::TButtonDesign Button2{{8, 224, 73, 25}, 4, "&Cancel", true};
inline const vcl::TButtonDesign Button1{{88, 224, 73, 25}, 3, "&OK", false};

#undef BLINKORA_VERSION_TEXT
#undef BLINKORA_STRING

} // namespace design::settings
