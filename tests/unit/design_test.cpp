// A form read from its design and moved from monitor to monitor: each layout
// is the design scaled to the new DPI, never the last layout scaled on, and
// it changes only sizes, places, pen widths and font names and heights; the
// colours and texts set since stay.
#include "fixture.h"

#include "platform/messages.h"
#include "vcl/Design.h"

#include <cstdint>

namespace {

using plat::Rect;

// Numbers that round differently when the last layout is scaled on: 13 is
// 16 at 120 DPI and 20 at 144, but 16 scaled from 120 to 144 is 19.
const vcl::TFormDesign Form{.BorderStyle = vcl::bsNone, .ClientSize = {97, 61}};
const vcl::TLabelDesign OwnFont{.Bounds = {13, 13, 61, 13},
                                .Caption = "Own",
                                .Font = vcl::TFont{"Arial", -13, plat::DefaultCharset, vcl::clRed}};
const vcl::TLabelDesign FormFont{.Bounds = {1, 27, 61, 13}, .Caption = "Form's"};
const vcl::TPanelDesign Panel{{13, 41, 61, 13}};
const vcl::TShapeDesign Frame{{1, 1, 95, 59}, vcl::clBlack, 1, vcl::bsClear};

struct Layout {
    int dpi;
    plat::Size client;
    Rect ownFont, formFont, panel, frame;
    int ownHeight;
    plat::Font font; // the form's, and that of the parts without one of their own
    int penWidth;
};

constexpr const char* Bitmap = "MS Sans Serif";
constexpr const char* TrueType = "Microsoft Sans Serif";
constexpr int Ansi = plat::DefaultCharset;

// From 96 DPI, in this order.
// clang-format off
const Layout Moves[] = {
    {120, {121, 76}, {16, 16, 76, 16}, {1, 34, 76, 16}, {16, 51, 76, 16}, {1, 1, 119, 74},
     -16, {TrueType, -14, Ansi}, 1},
    {144, {146, 92}, {20, 20, 92, 20}, {2, 41, 92, 20}, {20, 62, 92, 20}, {2, 2, 143, 89},
     -20, {TrueType, -17, Ansi}, 2},
    {96, {97, 61}, {13, 13, 61, 13}, {1, 27, 61, 13}, {13, 41, 61, 13}, {1, 1, 95, 59},
     -13, {Bitmap, -11, Ansi}, 1},
    {192, {194, 122}, {26, 26, 122, 26}, {2, 54, 122, 26}, {26, 82, 122, 26}, {2, 2, 190, 118},
     -26, {TrueType, -22, Ansi}, 2},
};
// clang-format on

class DesignTest : public SimTest {};

TEST_F(DesignTest, EachLayoutIsTheDesignAtTheNewDpiAndKeepsWhatWasSetSince) {
    auto* form = new vcl::TForm(&app);
    vcl::TDesignReader design(*form, Form);
    vcl::TLabel* ownFont = design.Make(OwnFont);
    vcl::TLabel* formFont = design.Make(FormFont);
    vcl::TPanel* panel = design.Make(Panel);
    vcl::TShape* frame = design.Make(Frame);
    design.Layout();
    form->OnAfterMonitorDpiChanged = [&](vcl::TObject*, int, int) { design.Layout(); };

    // Set since: the user's choices, and a colour of the program's own.
    form->SetColor(0x00102030);
    ownFont->SetCaption("Typed");
    ownFont->Font.Color = 0x00123456;
    ownFont->SetColor(0x00ABCDEF);
    panel->SetColor(0x0000FF00);
    panel->SetFontColor(0x00654321);
    frame->Pen.Color = 0x00336699;

    for (const Layout& c : Moves) {
        SCOPED_TRACE(c.dpi);
        win.setDpi(c.dpi);
        Rect suggested{0, 0, c.client.width, c.client.height};
        win.sendMessage(
            form->Handle(), plat::msg::DpiChanged,
            plat::MakeWParam(static_cast<std::uint16_t>(c.dpi), static_cast<std::uint16_t>(c.dpi)),
            reinterpret_cast<std::intptr_t>(&suggested));

        EXPECT_EQ(win.clientSize(form->Handle()), c.client);
        EXPECT_EQ(ownFont->BoundsRect(), c.ownFont);
        EXPECT_EQ(formFont->BoundsRect(), c.formFont);
        EXPECT_EQ(panel->BoundsRect(), c.panel);
        EXPECT_EQ(frame->BoundsRect(), c.frame);
        EXPECT_EQ(frame->Pen.Width, c.penWidth);
        EXPECT_EQ(ownFont->Font.Typeface(), (plat::Font{"Arial", c.ownHeight, Ansi}));
        EXPECT_EQ(form->Font.Typeface(), c.font);
        EXPECT_EQ(formFont->Font.Typeface(), c.font);
        EXPECT_EQ(panel->Font.Typeface(), c.font);

        EXPECT_EQ(form->Color(), 0x00102030u);
        EXPECT_EQ(ownFont->Caption(), "Typed");
        EXPECT_EQ(ownFont->Font.Color, 0x00123456u);
        EXPECT_EQ(ownFont->Color(), 0x00ABCDEFu);
        EXPECT_EQ(panel->Color, 0x0000FF00u);
        EXPECT_EQ(panel->Font.Color, 0x00654321u);
        EXPECT_EQ(frame->Pen.Color, 0x00336699u);
    }
}

} // namespace
