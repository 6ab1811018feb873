#include "vcl/Design.h"

#include "vcl/Buttons.h"
#include "vcl/Edits.h"
#include "vcl/Spin.h"
#include "vcl/WinControls.h"

#include <utility>

namespace vcl {

TDesignReader::TDesignReader(TForm& form, const TFormDesign& design)
    : FForm(form), FDesign(design) {
    form.SetCaption(design.Caption);
    form.SetBorderStyle(design.BorderStyle);
    form.SetFormStyle(design.FormStyle);
    form.SetEnabled(design.Enabled);
    form.SetPosition(design.Position);
    form.SetBounds({form.ScaleValue(design.Origin.x), form.ScaleValue(design.Origin.y), 0, 0});
    form.SetColor(design.Color);
    SizeForm();
}

void TDesignReader::SizeForm() {
    FForm.Font = FForm.ScaleFont(FDesign.Font);
    FForm.SetClientSize(FForm.ScaleValue(FDesign.ClientSize.width),
                        FForm.ScaleValue(FDesign.ClientSize.height));
}

void TDesignReader::Layout() {
    SizeForm();
    UpdateControlFonts(FForm);
    for (const TPart& part : FParts) {
        if (part.Font) {
            // Only the name and the height: the colour may be the user's.
            const TFont scaled = FForm.ScaleFont(*part.DesignedFont);
            part.Font->Name = scaled.Name;
            part.Font->Height = scaled.Height;
        }
        plat::Rect bounds = FForm.ScaleRect(*part.Bounds);
        if (part.AutoSize)
            bounds.width =
                plat::windows()
                    .textExtent(FForm.Handle(), part.Font->Typeface(), part.AutoSize->Caption())
                    .width;
        part.Control->SetBounds(bounds);
        if (part.Pen)
            part.Pen->Width = FForm.ScaleValue(part.PenWidth);
    }
}

TLabel* TDesignReader::Make(const TLabelDesign& design) {
    auto* label = new TLabel(&FForm);
    label->Alignment = design.Alignment;
    const TFont& font = design.Font ? *design.Font : FDesign.Font;
    label->Font = font;
    label->SetCaption(design.Caption);
    FParts.push_back(
        {label, &design.Bounds, &label->Font, &font, design.AutoSize ? label : nullptr});
    return label;
}

TImage* TDesignReader::Make(const TImageDesign& design) {
    auto* image = new TImage(&FForm);
    image->LoadFromResourceName(design.ResourceName);
    FParts.push_back({image, &design.Bounds});
    return image;
}

TShape* TDesignReader::Make(const TShapeDesign& design) {
    auto* shape = new TShape(&FForm);
    shape->Pen.Color = design.PenColor;
    shape->Brush.Style = design.BrushStyle;
    // The outline keeps its weight: two pixels from 144 DPI on.
    FParts.push_back(
        {shape, &design.Bounds, nullptr, nullptr, nullptr, &shape->Pen, design.PenWidth});
    return shape;
}

TEdit* TDesignReader::Make(const TEditDesign& design) {
    auto* edit = new TEdit(&FForm);
    edit->TabOrder = design.TabOrder;
    edit->SetMaxLength(design.MaxLength);
    FParts.push_back({edit, &design.Bounds});
    return edit;
}

TSpinEdit* TDesignReader::Make(const TSpinEditDesign& design) {
    auto* spin = new TSpinEdit(&FForm);
    spin->TabOrder = design.TabOrder;
    spin->MinValue = design.MinValue;
    spin->MaxValue = design.MaxValue;
    spin->SetValue(design.Value);
    FParts.push_back({spin, &design.Bounds});
    return spin;
}

TButton* TDesignReader::Make(const TButtonDesign& design, TNotifyEvent onClick) {
    auto* button = new TButton(&FForm);
    button->TabOrder = design.TabOrder;
    button->SetCaption(design.Caption);
    button->Cancel = design.Cancel;
    button->OnClick = std::move(onClick);
    FParts.push_back({button, &design.Bounds});
    return button;
}

TCheckBox* TDesignReader::Make(const TCheckBoxDesign& design) {
    auto* checkBox = new TCheckBox(&FForm);
    checkBox->TabOrder = design.TabOrder;
    checkBox->SetCaption(design.Caption);
    FParts.push_back({checkBox, &design.Bounds});
    return checkBox;
}

TPanel* TDesignReader::Make(const TPanelDesign& design) {
    auto* panel = new TPanel(&FForm);
    panel->BevelOuter = design.BevelOuter;
    panel->BevelInner = design.BevelInner;
    panel->Caption = design.Caption;
    panel->Font = FDesign.Font;
    FParts.push_back({panel, &design.Bounds, &panel->Font, &FDesign.Font});
    return panel;
}

TBevel* TDesignReader::Make(const TBevelDesign& design) {
    auto* bevel = new TBevel(&FForm);
    FParts.push_back({bevel, &design.Bounds});
    return bevel;
}

} // namespace vcl
