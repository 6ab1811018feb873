// Both windows laid out at the dots per inch of their monitor: every designed
// size and position, the fonts and the pop-up's fitting scaled by
// MulDiv(v, dpi, 96), texts measured in the scaled fonts (the dialog's bitmap
// font in its TrueType design); and laid out anew when the monitor's DPI
// changes.
#include "fixture.h"

#include "platform/messages.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <string>

namespace {

using plat::Rect;

class DpiTest : public SimTest {
  protected:
    // Texts measure in proportion to their font: half its height a character.
    void SetUp() override {
        win.measure = [](const plat::Font& font, const std::string& text) {
            const int height = font.height < 0 ? -font.height : font.height;
            return plat::Size{static_cast<int>(text.size()) * ((height + 1) / 2), height};
        };
    }

    std::intptr_t TellDpi(vcl::TForm& form, int dpi, Rect suggested) {
        win.setDpi(dpi); // the window is now on a monitor of this DPI
        return win.sendMessage(
            form.Handle(), plat::msg::DpiChanged,
            plat::MakeWParam(static_cast<std::uint16_t>(dpi), static_cast<std::uint16_t>(dpi)),
            reinterpret_cast<std::intptr_t>(&suggested));
    }

    Rect WindowOf(const vcl::TWinControl* control) {
        return win.find(control->Handle())->params.bounds;
    }
};

struct PopupCase {
    int dpi;
    Rect window; // centred on 1024 x 768
    Rect label1, label2, image1, image2, shape1;
    int penWidth;
    int font1, font2; // Label1's and Label2's heights
};

class PopupDpiTest : public DpiTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(PopupDpiTest, TheFirstPopupIsTheDesignScaled) {
    const PopupCase& c = GetParam();
    win.setDpi(c.dpi);
    app.CreateForm(MainForm);
    app.Run();
    EXPECT_EQ(win.windowBounds(MainForm->Handle()), c.window);
    EXPECT_EQ(MainForm->Label1->BoundsRect(), c.label1);
    EXPECT_EQ(MainForm->Label2->BoundsRect(), c.label2);
    EXPECT_EQ(MainForm->Image1->BoundsRect(), c.image1);
    EXPECT_EQ(MainForm->Image2->BoundsRect(), c.image2);
    EXPECT_EQ(MainForm->Shape1->BoundsRect(), c.shape1);
    EXPECT_EQ(MainForm->Shape1->Pen.Width, c.penWidth);
    EXPECT_EQ(MainForm->Label1->Font.Height, c.font1);
    EXPECT_EQ(MainForm->Label2->Font.Height, c.font2);
    // The eyes are drawn filling their boxes.
    for (const plat::sim::DrawOp& op : win.paint(MainForm->Handle())) {
        if (op.kind == plat::sim::DrawOp::Bitmap) {
            EXPECT_EQ(op.rect, op.text == "EYELEFT" ? c.image1 : c.image2);
        }
    }

    // A text wider than the minimum: the margin of 32 is scaled too.
    MainForm->Hide();
    MainForm->Label1->SetCaption("A text much wider than the minimum");
    MainForm->Show();
    EXPECT_EQ(MainForm->Width(), 34 * ((-c.font1 + 1) / 2) + MainForm->ScaleValue(32));
}

// "Blinkora!" is narrower than the scaled minimum width at every DPI.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Dpis, PopupDpiTest,
    testing::Values(PopupCase{96, {382, 338, 260, 91}, {0, 28, 260, 55}, {0, 8, 260, 14},
                              {15, 0, 28, 28}, {217, 0, 28, 28}, {2, 2, 256, 87}, 1, -48, -11},
                    PopupCase{120, {349, 327, 325, 114}, {0, 35, 325, 69}, {0, 10, 325, 18},
                              {18, 0, 35, 35}, {271, 0, 35, 35}, {3, 3, 320, 109}, 1, -60, -14},
                    PopupCase{144, {317, 315, 390, 137}, {0, 42, 390, 83}, {0, 12, 390, 21},
                              {22, 0, 42, 42}, {326, 0, 42, 42}, {3, 3, 384, 131}, 2, -72, -17},
                    PopupCase{192, {252, 293, 520, 182}, {0, 56, 520, 110}, {0, 16, 520, 28},
                              {30, 0, 56, 56}, {434, 0, 56, 56}, {4, 4, 512, 174}, 2, -96, -22}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::to_string(info.param.dpi); });
// clang-format on

struct DialogCase {
    int dpi;
    plat::Size outer; // the client area in the simulated frame of that DPI
    const char* face;
    int font;
    Rect edit1, spinEdit1, spinButton1, checkBox1, button3, button2, button1;
    Rect panel1, bevel1, label1, label2, label8;
};

class DialogDpiTest : public DpiTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(DialogDpiTest, TheDialogIsTheDesignScaled) {
    const DialogCase& c = GetParam();
    win.setDpi(c.dpi);
    app.CreateForm(MainForm);
    TSettingsForm* form = nullptr;
    vcl::CreateForm(MainForm, form);
    EXPECT_EQ(form->Width(), c.outer.width);
    EXPECT_EQ(form->Height(), c.outer.height);
    EXPECT_EQ(win.clientSize(form->Handle()),
              (plat::Size{form->ScaleValue(169), form->ScaleValue(250)}));
    EXPECT_EQ(WindowOf(form->Edit1), c.edit1);
    EXPECT_EQ(WindowOf(form->SpinEdit1), c.spinEdit1);
    EXPECT_EQ(WindowOf(form->CheckBox1), c.checkBox1);
    EXPECT_EQ(WindowOf(form->Button3), c.button3);
    EXPECT_EQ(WindowOf(form->Button2), c.button2);
    EXPECT_EQ(WindowOf(form->Button1), c.button1);
    EXPECT_EQ(form->Panel1->BoundsRect(), c.panel1);
    EXPECT_EQ(form->Bevel1->BoundsRect(), c.bevel1);
    // Auto-sized to the caption in the scaled font; the others as designed.
    EXPECT_EQ(form->Label1->BoundsRect(), c.label1);
    EXPECT_EQ(form->Label2->BoundsRect(), c.label2);
    EXPECT_EQ(form->Label8->BoundsRect(), c.label8);
    bool spinButtonFound = false;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* button = dynamic_cast<vcl::TSpinButton*>(form->Components(i)))
            spinButtonFound |= WindowOf(button) == c.spinButton1;
    EXPECT_TRUE(spinButtonFound) << "the first spin field's buttons";

    const plat::Font font{c.face, c.font, plat::DefaultCharset};
    EXPECT_EQ(form->Font.Typeface(), font);
    EXPECT_EQ(form->Label5->Font.Typeface(), font);
    EXPECT_EQ(form->Panel1->Font.Typeface(), font);
    EXPECT_EQ(sim.ctl.find(form->Button1->Handle())->font, font);
    // Fields where text is typed are in TrueType at every DPI.
    EXPECT_EQ(sim.ctl.find(form->SpinEdit2->Handle())->font,
              (plat::Font{"Microsoft Sans Serif", c.font, plat::DefaultCharset}));
}

// The bitmap "MS Sans Serif" has its sizes for 96 DPI only; scaled, the
// dialog is in the same design in TrueType.
constexpr const char* Bitmap = "MS Sans Serif";
constexpr const char* TrueType = "Microsoft Sans Serif";

// Label1 "Pop-up text:" and Label8 "sec/10" measure half the font's height
// a character.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Dpis, DialogDpiTest,
    testing::Values(DialogCase{96, {175, 275}, Bitmap, -11, {8, 24, 153, 21},
                               {64, 80, 50, 22}, {114, 80, 15, 22}, {8, 128, 161, 17},
                               {104, 48, 25, 25}, {8, 224, 73, 25}, {88, 224, 73, 25},
                               {8, 48, 89, 25}, {4, 149, 161, 68}, {8, 8, 72, 13},
                               {0, 83, 57, 13}, {132, 107, 36, 13}},
                    DialogCase{120, {219, 344}, TrueType, -14, {10, 30, 191, 26},
                               {80, 100, 62, 28}, {142, 100, 19, 28}, {10, 160, 201, 21},
                               {130, 60, 31, 31}, {10, 280, 91, 31}, {110, 280, 91, 31},
                               {10, 60, 111, 31}, {5, 186, 201, 85}, {10, 10, 84, 16},
                               {0, 104, 71, 16}, {165, 134, 42, 16}},
                    DialogCase{144, {263, 413}, TrueType, -17, {12, 36, 230, 32},
                               {96, 120, 75, 33}, {171, 120, 23, 33}, {12, 192, 242, 26},
                               {156, 72, 38, 38}, {12, 336, 110, 38}, {132, 336, 110, 38},
                               {12, 72, 134, 38}, {6, 224, 242, 102}, {12, 12, 108, 20},
                               {0, 125, 86, 20}, {198, 161, 54, 20}},
                    DialogCase{192, {350, 550}, TrueType, -22, {16, 48, 306, 42},
                               {128, 160, 100, 44}, {228, 160, 30, 44}, {16, 256, 322, 34},
                               {208, 96, 50, 50}, {16, 448, 146, 50}, {176, 448, 146, 50},
                               {16, 96, 178, 50}, {8, 298, 322, 136}, {16, 16, 132, 26},
                               {0, 166, 114, 26}, {264, 214, 66, 26}}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::to_string(info.param.dpi); });
// clang-format on

TEST_F(DpiTest, TheOpenDialogMovedToAnotherDpiTakesTheSuggestedPlaceAndItsDesignScaledAnew) {
    win.setDpi(144);
    app.CreateForm(MainForm);
    TSettingsForm* form = nullptr;
    vcl::CreateForm(MainForm, form);
    EXPECT_EQ(TellDpi(*form, 96, {100, 50, 180, 280}), 0);
    EXPECT_EQ(form->CurrentPPI(), 96);
    EXPECT_EQ(win.windowBounds(form->Handle()), (Rect{100, 50, 175, 275}))
        << "at the suggested place, its client area exactly 169 x 250";
    EXPECT_EQ(WindowOf(form->Edit1), (Rect{8, 24, 153, 21}));
    EXPECT_EQ(WindowOf(form->Button1), (Rect{88, 224, 73, 25}));
    EXPECT_EQ(form->Label1->BoundsRect(), (Rect{8, 8, 72, 13}));
    const plat::Font designed{Bitmap, -11, plat::DefaultCharset};
    EXPECT_EQ(sim.ctl.find(form->Button1->Handle())->font, designed);
    EXPECT_EQ(sim.ctl.find(form->Edit1->Handle())->font,
              (plat::Font{TrueType, -11, plat::DefaultCharset}));
    EXPECT_EQ(form->Panel1->Font.Typeface(), designed);
    EXPECT_EQ(form->Label2->Font.Typeface(), designed);

    EXPECT_EQ(TellDpi(*form, 192, {60, 40, 350, 550}), 0);
    EXPECT_EQ(win.windowBounds(form->Handle()), (Rect{60, 40, 350, 550}));
    EXPECT_EQ(WindowOf(form->Button1), (Rect{176, 448, 146, 50}));
    const plat::Font scaled{TrueType, -22, plat::DefaultCharset};
    EXPECT_EQ(sim.ctl.find(form->Edit1->Handle())->font, scaled);
    EXPECT_EQ(form->Panel1->Font.Typeface(), scaled);
    EXPECT_EQ(form->Label2->Font.Typeface(), scaled);
}

TEST_F(DpiTest, ThePopupIsLaidOutAnewAtOnceAndCentredAtItsNextShow) {
    app.CreateForm(MainForm);
    app.Run();
    ASSERT_EQ(win.windowBounds(MainForm->Handle()), (Rect{382, 338, 260, 91}));

    TellDpi(*MainForm, 144, {0, 0, 390, 137});
    EXPECT_EQ(win.windowBounds(MainForm->Handle()), (Rect{382, 338, 390, 137}))
        << "refitted where it is";
    EXPECT_EQ(MainForm->Label1->Font.Height, -72);
    EXPECT_EQ(MainForm->Image2->BoundsRect(), (Rect{326, 0, 42, 42}));
    EXPECT_EQ(MainForm->Position(), vcl::poScreenCenter);

    MainForm->Hide();
    MainForm->Show();
    EXPECT_EQ(win.windowBounds(MainForm->Handle()), (Rect{317, 315, 390, 137}));
    EXPECT_EQ(MainForm->Position(), vcl::poDesigned);
}

} // namespace
