// The pop-up on several monitors: where each value of PopupMonitor shows it,
// laid out at the DPI of the monitor it shows on, its copies on the others,
// and a pop-up that the displays' changes never leave off screen.
#include "fixture.h"

#include "store/SettingsStore.h"
#include "ui/Splash.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using plat::Rect;
using plat::sim::monitorOf;

// The primary at 96 DPI, and a larger one at 144 left of it and higher.
const plat::Monitor Primary = monitorOf({0, 0, 1024, 768}, 96, true);
const plat::Monitor Left = monitorOf({-1600, -200, 1600, 1000}, 144);

// The default interval between reminders, in milliseconds.
constexpr std::uint64_t Interval = 3ULL * 60 * 1000;

// The pop-up at 260 x 91 (96 DPI) and 390 x 137 (144), centred.
const Rect OnPrimary{382, 338, 260, 91};
const Rect OnLeft{-995, 231, 390, 137};

class MonitorsTest : public SimTest {
  protected:
    void SetUp() override {
        win.measure = [](const plat::Font& font, const std::string&) {
            return plat::Size{188, -font.height};
        };
        win.displays = {Primary, Left};
    }

    void seed(const char* name, std::uint32_t value) {
        sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, name, plat::sim::Dword(value));
    }

    // Another program's window in front on monitor; none: the desktop.
    void front(std::optional<plat::Monitor> monitor) {
        if (!monitor) {
            sim.user.bringToFront(std::nullopt);
            return;
        }
        plat::Foreground other;
        other.window = 0x7000;
        other.bounds = {monitor->bounds.left + 10, monitor->bounds.top + 10, 400, 300};
        other.monitor = monitor->bounds;
        other.captioned = true;
        sim.user.bringToFront(other);
    }

    void start() {
        app.CreateForm(MainForm);
        app.Run();
    }

    Rect popup() { return win.windowBounds(MainForm->Handle()); }

    // The visible copies' bounds.
    std::vector<Rect> copies() {
        std::vector<Rect> bounds;
        for (plat::WindowId window : win.topLevelWindows())
            if (win.find(window)->params.className == "TPopupCopy" && win.isWindowVisible(window))
                bounds.push_back(win.windowBounds(window));
        return bounds;
    }

    // From the first show's end to the next show.
    void nextShow() {
        win.advance(2000);
        ASSERT_FALSE(MainForm->Showing());
        win.advance(Interval);
        ASSERT_TRUE(MainForm->Showing());
    }
};

struct PlaceCase {
    const char* name;
    std::optional<std::uint32_t> value; // none: not set
    std::optional<plat::Monitor> front; // another program's window there
    plat::Point cursor;
    Rect popup;
    std::vector<Rect> copies;
    int label1Height; // Label1's font, laid out for the monitor
};

class PlaceTest : public MonitorsTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, TheFirstShowAndEveryShowAfterGoWhereTheSwitchSays) {
    const PlaceCase& c = GetParam();
    if (c.value)
        seed("PopupMonitor", *c.value);
    front(c.front);
    win.cursor = c.cursor;
    start();
    EXPECT_EQ(popup(), c.popup);
    EXPECT_EQ(copies(), c.copies);
    EXPECT_EQ(MainForm->Label1->Font.Height, c.label1Height);

    // The same show again: the monitor is chosen anew, to the same place.
    nextShow();
    EXPECT_EQ(popup(), c.popup);
    EXPECT_EQ(copies(), c.copies);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, PlaceTest,
    testing::Values(PlaceCase{"Unset", std::nullopt, Left, {-800, 300}, OnPrimary, {}, -48},
                    PlaceCase{"Primary", 0, Left, {-800, 300}, OnPrimary, {}, -48},
                    PlaceCase{"OutOfRange", 3, Left, {-800, 300}, OnPrimary, {}, -48},
                    PlaceCase{"WorkFrontLeft", 1, Left, {500, 300}, OnLeft, {}, -72},
                    PlaceCase{"WorkFrontPrimary", 1, Primary, {-800, 300}, OnPrimary, {}, -48},
                    PlaceCase{"WorkCursorLeft", 1, std::nullopt, {-800, 300}, OnLeft, {}, -72},
                    PlaceCase{"WorkCursorPrimary", 1, std::nullopt, {500, 300}, OnPrimary, {}, -48},
                    PlaceCase{"Every", 2, Left, {500, 300}, OnPrimary, {OnLeft}, -48}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST_F(MonitorsTest, WhereTheUserWorksFollowsTheWindowInFrontFromShowToShow) {
    seed("PopupMonitor", 1);
    front(Primary);
    start();
    EXPECT_EQ(popup(), OnPrimary);

    front(Left);
    nextShow();
    EXPECT_EQ(popup(), OnLeft);
    EXPECT_EQ(MainForm->Label1->Font.Height, -72);

    // The program's own window in front says nothing: the cursor decides.
    sim.user.bringToFront(std::nullopt);
    win.cursor = {500, 300};
    nextShow();
    EXPECT_EQ(popup(), OnPrimary);
    EXPECT_EQ(MainForm->Label1->Font.Height, -48);
}

TEST_F(MonitorsTest, TheCopiesShowTheTextWithThePopupAndNeverTakeTheFocus) {
    seed("PopupMonitor", 2);
    seed("HideFromCapture", 1);
    sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Text",
                plat::sim::Sz("Look away", plat::reg::Sz));
    start();
    std::vector<plat::WindowId> made;
    for (plat::WindowId window : win.topLevelWindows())
        if (win.find(window)->params.className == "TPopupCopy")
            made.push_back(window);
    ASSERT_EQ(made.size(), 1u);
    const plat::WindowId copy = made[0];
    EXPECT_TRUE(win.isWindowVisible(copy));
    EXPECT_EQ(win.caption(copy), "Look away");
    EXPECT_FALSE(win.isWindowEnabled(copy));
    EXPECT_TRUE(win.isTopmost(copy));
    EXPECT_EQ(win.windowOwner(copy), app.Handle()) << "no task-bar entry";
    EXPECT_TRUE(win.find(copy)->keptOutOfCaptures);
    EXPECT_NE(win.activeWindow(), copy);

    // Hidden with the pop-up, shown with it; the cycle knows one pop-up.
    win.advance(2000);
    EXPECT_FALSE(win.isWindowVisible(copy));
    EXPECT_FALSE(win.isWindowVisible(MainForm->Handle()));
    // One monitor fewer: only the pop-up comes.
    win.changeDisplays({Primary});
    win.advance(Interval);
    EXPECT_TRUE(win.isWindowVisible(MainForm->Handle()));
    EXPECT_EQ(copies(), std::vector<Rect>{});
}

TEST_F(MonitorsTest, APopupUpOnAMonitorThatGoesMovesOntoOneThatStays) {
    seed("PopupMonitor", 1);
    front(Left);
    start();
    ASSERT_EQ(popup(), OnLeft);

    win.changeDisplays({Primary});
    EXPECT_EQ(popup(), OnPrimary);
    EXPECT_EQ(MainForm->Label1->Font.Height, -48);
}

TEST_F(MonitorsTest, APopupUpOnAMonitorThatStaysStaysWhereItIs) {
    start();
    ASSERT_EQ(popup(), OnPrimary);
    win.changeDisplays({Primary});
    EXPECT_EQ(popup(), OnPrimary);
}

// Without the switch, a show puts the pop-up back where it was: until the
// displays change, and the next show is centred as the first.
TEST_F(MonitorsTest, AfterAResolutionChangeTheNextShowIsCentredInTheNewScreen) {
    win.displays = {monitorOf({0, 0, 1920, 1080}, 96, true)};
    start();
    ASSERT_EQ(popup(), (Rect{830, 494, 260, 91}));
    win.advance(2000);

    win.changeDisplays({monitorOf({0, 0, 800, 600}, 96, true)});
    win.advance(Interval);
    ASSERT_TRUE(MainForm->Showing());
    EXPECT_EQ(popup(), (Rect{270, 254, 260, 91}));

    // And then back where it was, as before.
    nextShow();
    EXPECT_EQ(popup(), (Rect{270, 254, 260, 91}));
}

TEST_F(MonitorsTest, WhenThePrimaryChangesTheNextShowIsCentredOnTheNewOneAtItsDpi) {
    win.displays = {Primary, monitorOf({1024, 0, 1280, 1024}, 144)};
    start();
    ASSERT_EQ(popup(), OnPrimary);
    win.advance(2000);

    // The other monitor made the primary: the origin moves to it.
    win.changeDisplays(
        {monitorOf({0, 0, 1280, 1024}, 144, true), monitorOf({-1024, 0, 1024, 768}, 96)});
    win.advance(Interval);
    ASSERT_TRUE(MainForm->Showing());
    EXPECT_EQ(popup(), (Rect{445, 443, 390, 137}));
    EXPECT_EQ(MainForm->Label1->Font.Height, -72);
}

} // namespace
