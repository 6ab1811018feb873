// The reminder cycle of the running program, on the virtual clock.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "ui/Splash.h"

#include <functional>

namespace {

class CycleTest : public SimTest {
  protected:
    bool popupVisible() const {
        return MainForm->Visible() && win.isWindowVisible(MainForm->Handle());
    }

    // Runs the program; steps play inside its message loop, each after the
    // given wait. The program is quit when the steps are over.
    void run(const std::vector<std::pair<std::uint64_t, std::function<void()>>>& steps) {
        for (const auto& [wait, step] : steps) {
            win.thenWait(wait);
            win.then(step);
        }
        Blinkora();
    }

    // Times at which the pop-up changed between shown and hidden.
    std::vector<std::uint64_t> toggles;
    void watchToggles() {
        MainForm->Timer1->SetOnTimer([this](vcl::TObject* sender) {
            MainForm->Timer1Timer(sender);
            toggles.push_back(win.now());
        });
    }
};

TEST_F(CycleTest, FirstPopupForTwoSecondsThenTheIntervalThenTheShowTime) {
    run({{0,
          [&] {
              EXPECT_TRUE(popupVisible());
              EXPECT_TRUE(MainForm->Showing());
          }},
         {1999, [&] { EXPECT_TRUE(popupVisible()); }},
         {1,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_FALSE(MainForm->Showing());
              EXPECT_EQ(MainForm->Timer1->Interval(), 180000u);
          }},
         {179999, [&] { EXPECT_FALSE(popupVisible()); }},
         {1,
          [&] {
              EXPECT_TRUE(popupVisible());
              EXPECT_TRUE(MainForm->Showing());
              EXPECT_EQ(MainForm->Timer1->Interval(), 2000u);
          }},
         {2000, [&] { EXPECT_FALSE(popupVisible()); }}});
    EXPECT_TRUE(reports().empty());
}

struct Phases {
    std::int32_t interval;
    std::int32_t showTime;
    std::uint32_t hidden;
    std::uint32_t shown;
};

class PhaseLengths : public CycleTest, public testing::WithParamInterface<Phases> {};

TEST_P(PhaseLengths, EachTickSetsTheLengthOfThePhaseThatBegins) {
    const Phases p = GetParam();
    run({{0,
          [&] {
              MainForm->SetInterval(reminder::Minutes{p.interval});
              MainForm->SetShowTime(reminder::Tenths{p.showTime});
              watchToggles();
          }},
         {2000ull + 2 * (std::uint64_t{p.hidden} + p.shown), [] {}}});
    const std::uint64_t hide1 = 2000, show1 = hide1 + p.hidden, hide2 = show1 + p.shown,
                        show2 = hide2 + p.hidden, hide3 = show2 + p.shown;
    EXPECT_EQ(toggles, (std::vector<std::uint64_t>{hide1, show1, hide2, show2, hide3}));
}

INSTANTIATE_TEST_SUITE_P(Cycle, PhaseLengths,
                         testing::Values(Phases{3, 20, 180000, 2000},
                                         // equal phases: the repeating count goes on
                                         Phases{1, 600, 60000, 60000},
                                         // the largest interval, about 22.75 days
                                         Phases{32767, 1, 1966020000, 100}));

struct BadLength {
    std::int32_t interval;
    std::int32_t showTime;
    bool failsWhenShowing;
    const char* report;
};

class FailedTick : public CycleTest, public testing::WithParamInterface<BadLength> {};

TEST_P(FailedTick, TheVisibleChangeHappensButPhaseAndLengthStay) {
    const BadLength p = GetParam();
    const std::uint64_t failure = p.failsWhenShowing ? 2000 + 60000 : 2000;
    run({{0,
          [&] {
              MainForm->SetInterval(reminder::Minutes{p.interval});
              MainForm->SetShowTime(reminder::Tenths{p.showTime});
          }},
         {failure, [&] {
              EXPECT_EQ(popupVisible(), p.failsWhenShowing);
              EXPECT_EQ(MainForm->Showing(), !p.failsWhenShowing) << "the flag is kept";
              EXPECT_EQ(MainForm->Timer1->Interval(), p.failsWhenShowing ? 60000u : 2000u);
              ASSERT_EQ(win.messageBoxes.size(), 1u);
              const auto& box = win.messageBoxes[0];
              EXPECT_EQ(box.text, p.report);
              EXPECT_EQ(box.caption, "Blinkora");
              EXPECT_EQ(box.flags, plat::mb::Ok | plat::mb::IconStop);
              EXPECT_EQ(box.owner, vcl::Application->Handle());
          }}});
}

INSTANTIATE_TEST_SUITE_P(Cycle, FailedTick,
                         testing::Values(BadLength{35792, 20, false, "Integer overflow."},
                                         BadLength{-1, 20, false, "Range check error."},
                                         BadLength{1, 21474837, true, "Integer overflow."},
                                         BadLength{1, -1, true, "Range check error."}));

TEST_F(CycleTest, AFailingLengthFailsAgainAtEveryTick) {
    run({{0, [&] { MainForm->SetInterval(reminder::Minutes{35792}); }}, {6000, [] {}}});
    EXPECT_EQ(reports().size(), 3u);
}

TEST_F(CycleTest, AZeroLengthStopsTheCycleInItsPhase) {
    run({{0, [&] { MainForm->SetInterval(reminder::Minutes{0}); }},
         {2000,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_EQ(MainForm->Timer1->Interval(), 0u);
          }},
         {30ull * 24 * 3600 * 1000, [&] { EXPECT_FALSE(popupVisible()); }}});
    EXPECT_TRUE(reports().empty());
}

TEST_F(CycleTest, NoTimerLeftIsReportedAndKeepsThePhase) {
    run({{1999, [&] { win.noTimersLeft = true; }},
         {1,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_TRUE(MainForm->Showing());
              EXPECT_EQ(reports(), (std::vector<std::string>{"Not enough timers available."}));
          }},
         {600000, [&] { EXPECT_EQ(reports().size(), 1u) << "no count runs"; }}});
}

TEST_F(CycleTest, TheFirstCountStartsWhenTheFormIsCreated) {
    vcl::Application->CreateForm(MainForm);
    win.advance(500);
    win.thenWait(1499);
    win.then([&] { EXPECT_TRUE(popupVisible()); });
    win.thenWait(1);
    win.then([&] { EXPECT_FALSE(popupVisible()); });
    vcl::Application->Run();
}

TEST_F(CycleTest, ATickDuringAnErrorReportIsHandledInsideItsLoop) {
    std::vector<bool> seenInsideReport;
    win.onMessageBox = [&](const plat::sim::MessageBoxCall&) {
        win.advance(2000);
        seenInsideReport.push_back(popupVisible());
    };
    run({{500, [] { vcl::Application->HandleException(vcl::Exception("Stop")); }}});
    EXPECT_EQ(seenInsideReport, (std::vector<bool>{false}));
}

} // namespace
