// The pop-up's look: width fitting, centring, the window's state, painting.
#include "fixture.h"

#include "app/Blinkora.h"
#include "ui/Splash.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class SplashTest : public SimTest {
  protected:
    // Label1's caption measures textWidth; every measured text is kept.
    int textWidth = 188;
    std::vector<std::string> measured;

    void SetUp() override {
        win.measure = [this](const plat::Font& font, const std::string& text) {
            measured.push_back(text);
            return plat::Size{textWidth, -font.height};
        };
    }

    // The program up to its first pop-up.
    void start() {
        app.CreateForm(MainForm);
        app.Run();
    }

    plat::Rect windowBounds() { return win.windowBounds(MainForm->Handle()); }

    // The pop-up's paint, one line per drawing operation.
    std::vector<std::string> painted() {
        std::vector<std::string> lines;
        for (const plat::sim::DrawOp& op : win.paint(MainForm->Handle())) {
            static const char* const kinds[] = {"fill", "frame", "text", "bitmap"};
            char line[160];
            std::snprintf(line, sizeof line, "%s %d,%d,%d,%d #%06X", kinds[op.kind], op.rect.left,
                          op.rect.top, op.rect.width, op.rect.height, op.colour);
            std::string text = line;
            if (op.kind == plat::sim::DrawOp::Bitmap)
                text = std::string("bitmap ") + std::to_string(op.rect.left) + "," +
                       std::to_string(op.rect.top) + " " + op.text;
            else if (op.kind == plat::sim::DrawOp::Text)
                text += " " + op.font.name + " " + std::to_string(op.font.height) + " '" + op.text +
                        "'" + (op.align == plat::taCenter ? " centred" : "");
            lines.push_back(text);
        }
        return lines;
    }
};

struct FitCase {
    int text;  // measured width of the pop-up text
    int width; // of the window, the labels
    int image1Left;
    int image2Left;
    int left; // after centring on 1024 x 768
};

class SplashFitTest : public SplashTest, public testing::WithParamInterface<FitCase> {};

TEST_P(SplashFitTest, TheWidthFollowsTheTextAndTheCentringFollowsTheWidth) {
    const FitCase& c = GetParam();
    textWidth = c.text;
    start();
    EXPECT_EQ(windowBounds(), (plat::Rect{c.left, 338, c.width, 91}));
    EXPECT_EQ(MainForm->Width(), c.width);
    EXPECT_EQ(MainForm->Label1->BoundsRect(), (plat::Rect{0, 28, c.width, 55}));
    EXPECT_EQ(MainForm->Label2->BoundsRect(), (plat::Rect{0, 8, c.width, 14}));
    EXPECT_EQ(MainForm->Image1->BoundsRect(), (plat::Rect{c.image1Left, 0, 28, 28}));
    EXPECT_EQ(MainForm->Image2->BoundsRect(), (plat::Rect{c.image2Left, 0, 28, 28}));
    EXPECT_EQ(MainForm->Shape1->BoundsRect(), (plat::Rect{2, 2, c.width - 4, 87}));
    EXPECT_TRUE(reports().empty());
}

// Empty text; the minimum width and one past it (odd: the right margin is a
// pixel wider); even again; wider than the screen, which puts it at 0.
INSTANTIATE_TEST_SUITE_P(Texts, SplashFitTest,
                         testing::Values(FitCase{0, 260, 15, 217, 382},
                                         FitCase{228, 260, 15, 217, 382},
                                         FitCase{229, 261, 15, 217, 381},
                                         FitCase{230, 262, 16, 218, 381},
                                         FitCase{1100, 1132, 451, 653, 0}));

TEST_F(SplashTest, TheTextIsMeasuredAndDrawnAsStored) {
    app.CreateForm(MainForm);
    MainForm->Label1->SetCaption("R&&D &rest");
    measured.clear();
    app.Run();
    EXPECT_EQ(measured, (std::vector<std::string>{"R&&D &rest"}));
    EXPECT_EQ(painted().at(2), "text 0,28,260,55 #0000FF Arial -48 'R&&D &rest' centred");
}

// Measured by its characters, not its bytes: thirty of them, whatever the
// script, fit as thirty ASCII letters do.
TEST_F(SplashTest, TextInAnyScriptIsFittedByItsCharactersAndDrawnWhole) {
    win.measure = nullptr;
    const int wide = 30 * win.charWidth + 32;
    const struct {
        const char* what;
        std::string text;
        int width;
    } cases[] = {
        {"ASCII", std::string(30, 'x'), wide},
        {"Chinese",
         [] {
             std::string text;
             for (int i = 0; i < 30; ++i)
                 text += "休";
             return text;
         }(),
         wide},
        {"beyond 16 bits", "👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀👀", wide},
    };
    app.CreateForm(MainForm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainForm->Label1->SetCaption(c.text);
        MainForm->Hide();
        MainForm->Show();
        EXPECT_EQ(MainForm->Width(), c.width);
        EXPECT_EQ(painted().at(2), "text 0,28," + std::to_string(c.width) +
                                       ",55 #0000FF Arial -48 '" + c.text + "' centred");
        EXPECT_EQ(win.caption(MainForm->Handle()), c.text);
    }
}

TEST_F(SplashTest, AWidthThatOverflowsIsReportedAndThePopupStillComesUpCentred) {
    textWidth = INT_MAX - 31;
    start();
    EXPECT_EQ(reports(), (std::vector<std::string>{"Integer overflow."}));
    EXPECT_TRUE(win.isWindowVisible(MainForm->Handle()));
    EXPECT_EQ(windowBounds(), (plat::Rect{386, 338, 252, 91})) << "design width, centred";
    EXPECT_EQ(MainForm->Position(), vcl::poDesigned);
}

TEST_F(SplashTest, WritingTheArmedCentringAgainBeforeTheFirstShowChangesNothing) {
    app.CreateForm(MainForm);
    const plat::WindowId window = MainForm->Handle();
    MainForm->SetPosition(vcl::poScreenCenter);
    MainForm->SetPosition(vcl::poScreenCenter);
    EXPECT_EQ(MainForm->Handle(), window);
    app.Run();
    EXPECT_EQ(MainForm->Handle(), window);
    EXPECT_EQ(windowBounds(), (plat::Rect{382, 338, 260, 91}));
    EXPECT_EQ(MainForm->Position(), vcl::poDesigned);
}

TEST_F(SplashTest, CycleShowsKeepTheLastPlaceAndOnlyARearmedShowCentresAgain) {
    start();
    MainForm->SetBounds({100, 50, 260, 91});
    MainForm->Hide();
    win.displays = {plat::sim::monitorOf({0, 0, 800, 600}, plat::DefaultDpi, true)};
    textWidth = 300;
    MainForm->Show();
    EXPECT_EQ(windowBounds(), (plat::Rect{100, 50, 332, 91})) << "refitted, not moved";

    // What the Settings command does: the window is made anew, still
    // disabled, topmost and owned, and centred with the fresh width.
    MainForm->Hide();
    const plat::WindowId old = MainForm->Handle();
    textWidth = 400;
    MainForm->SetPosition(vcl::poDesigned);
    MainForm->SetPosition(vcl::poScreenCenter);
    EXPECT_FALSE(win.windowExists(old));
    MainForm->Show();
    const plat::WindowId popup = MainForm->Handle();
    EXPECT_NE(popup, old);
    EXPECT_EQ(windowBounds(), (plat::Rect{184, 254, 432, 91}));
    EXPECT_TRUE(win.isWindowVisible(popup));
    EXPECT_FALSE(win.isWindowEnabled(popup));
    EXPECT_TRUE(win.isTopmost(popup));
    EXPECT_EQ(win.windowOwner(popup), app.Handle());
    EXPECT_EQ(win.find(popup)->params.kind, plat::WindowKind::Popup);
    EXPECT_NE(win.activeWindow(), popup);
}

TEST_F(SplashTest, PaintedBottomFirstWithTheFrameOverEverything) {
    start();
    EXPECT_EQ(painted(),
              (std::vector<std::string>{
                  "fill 0,0,260,91 #F0F0F0",
                  "fill 0,28,260,55 #F0F0F0",
                  "text 0,28,260,55 #0000FF Arial -48 'Blinkora!' centred",
                  "fill 0,8,260,14 #F0F0F0",
                  "text 0,8,260,14 #FF0000 Arial -11 'Blinkora 1.2 by Quillmere' centred",
                  "bitmap 15,0 EYELEFT",
                  "bitmap 217,0 EYERIGHT",
                  "frame 2,2,256,87 #000000",
              }));
}

TEST_F(SplashTest, BothLabelBoxesTakeTheWindowColourAndTheRestKeepsItsOwn) {
    start();
    // As the settings are applied: the window's colour, then Label1's.
    MainForm->SetColor(0x00FFFF);
    MainForm->Label1->SetColor(0x00FFFF);
    MainForm->Label1->Font.Color = vcl::clWhite;
    const std::vector<std::string> lines = painted();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "fill 0,0,260,91 #00FFFF");
    EXPECT_EQ(lines[1], "fill 0,28,260,55 #00FFFF");
    EXPECT_EQ(lines[2].substr(0, 25), "text 0,28,260,55 #FFFFFF ");
    EXPECT_EQ(lines[3], "fill 0,8,260,14 #00FFFF");
    EXPECT_EQ(lines[4].substr(0, 24), "text 0,8,260,14 #FF0000 ");
    EXPECT_EQ(lines[7], "frame 2,2,256,87 #000000");
    EXPECT_EQ(MainForm->Label1->Color(), MainForm->Color());
    EXPECT_EQ(MainForm->Label2->Color(), MainForm->Color());
}

} // namespace
