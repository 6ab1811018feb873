// A form's design read into the form: the tables beside each form say what
// its parts are, in pixels at 96 dots per inch; the reader makes the parts
// and lays them out at the form's dots per inch, at first and whenever they
// change. Only sizes, places, pen widths and fonts' heights (and the bitmap
// font's name) follow the dots per inch: colours and texts the program
// changed since stay as they are.
#pragma once

#include "vcl/Forms.h"
#include "vcl/GraphicCtrls.h"
#include "vcl/Panels.h"
#include "vcl/StdCtrls.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vcl {

class TButton;
class TCheckBox;
class TEdit;
class TSpinEdit;

struct TFormDesign {
    const char* Caption = "";
    TBorderStyle BorderStyle = bsSingle;
    TFormStyle FormStyle = fsNormal;
    bool Enabled = true;
    TPosition Position = poDesigned;
    plat::Point Origin = {};
    plat::Size ClientSize = {};
    TColor Color = clBtnFace;
    TFont Font = {}; // the font of its system controls and of the parts without one of their own
};

struct TLabelDesign {
    plat::Rect Bounds = {};
    TAlignment Alignment = taLeft;
    bool AutoSize = false; // the width follows the caption
    const char* Caption = "";
    std::optional<TFont> Font = std::nullopt; // none: the form's
};

struct TImageDesign {
    plat::Rect Bounds = {};
    const char* ResourceName = ""; // a bitmap in the program's resources
};

struct TShapeDesign {
    plat::Rect Bounds = {};
    TColor PenColor = clBlack;
    int PenWidth = 1;
    TBrushStyle BrushStyle = bsSolid;
};

struct TEditDesign {
    plat::Rect Bounds = {};
    int TabOrder = 0;
    int MaxLength = 0;
};

struct TSpinEditDesign {
    plat::Rect Bounds = {};
    int TabOrder = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Value = 0;
};

struct TButtonDesign {
    plat::Rect Bounds = {};
    int TabOrder = 0;
    const char* Caption = "";
    bool Cancel = false;
};

struct TCheckBoxDesign {
    plat::Rect Bounds = {};
    int TabOrder = 0;
    const char* Caption = "";
};

// In the form's font.
struct TPanelDesign {
    plat::Rect Bounds = {};
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    const char* Caption = "";
};

struct TBevelDesign {
    plat::Rect Bounds = {};
};

// Lives as long as its form and keeps the designs it is given: the tables',
// which outlive it, never a temporary.
class TDesignReader {
  public:
    // The form as designed, sized before its window is made with its first
    // system control.
    TDesignReader(TForm& form, const TFormDesign& design);
    TDesignReader(TForm& form, const TFormDesign&& design) = delete;
    TDesignReader(const TDesignReader&) = delete;
    TDesignReader& operator=(const TDesignReader&) = delete;

    // Each part is made with its form as its owner; Layout sizes and places it.
    TLabel* Make(const TLabelDesign& design);
    TImage* Make(const TImageDesign& design);
    TShape* Make(const TShapeDesign& design);
    TEdit* Make(const TEditDesign& design);
    TSpinEdit* Make(const TSpinEditDesign& design);
    TButton* Make(const TButtonDesign& design, TNotifyEvent onClick);
    TCheckBox* Make(const TCheckBoxDesign& design);
    TPanel* Make(const TPanelDesign& design);
    TBevel* Make(const TBevelDesign& design);
    template <class Design, class... Events> void Make(const Design&& design, Events...) = delete;

    // The form and every part made here at the form's dots per inch: once
    // all are made, and again when the dots per inch change. Always from the
    // designs, so no rounding builds up.
    void Layout();

  private:
    // What Layout scales of one part.
    struct TPart {
        TControl* Control;
        const plat::Rect* Bounds;
        TFont* Font = nullptr; // with the font it is designed in
        const TFont* DesignedFont = nullptr;
        const TLabel* AutoSize = nullptr; // as wide as this label's caption
        TPen* Pen = nullptr;              // with its designed width
        int PenWidth = 0;
    };

    void SizeForm();

    TForm& FForm;
    const TFormDesign& FDesign;
    std::vector<TPart> FParts; // in the order made
};

} // namespace vcl
