#include "fixture.h"

#include "platform/messages.h"
#include "vcl/ExtCtrls.h"

#include <memory>

namespace {

class TimerTest : public SimTest {
  protected:
    std::unique_ptr<vcl::TTimer, FreeComponent> timer{new vcl::TTimer(nullptr)};
    std::vector<std::uint64_t> ticks;

    void SetUp() override {
        timer->SetInterval(1000);
        timer->SetOnTimer([this](vcl::TObject*) { ticks.push_back(win.now()); });
    }
};

TEST_F(TimerTest, TicksRepeatEveryInterval) {
    win.advance(3500);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1000, 2000, 3000}));
}

TEST_F(TimerTest, WritingTheCurrentValueLeavesTheCountAlone) {
    win.advance(600);
    timer->SetInterval(1000);
    timer->SetEnabled(true);
    win.advance(400);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1000}));
}

TEST_F(TimerTest, AChangeStartsAFreshFullCount) {
    win.advance(600);
    timer->SetInterval(500);
    win.advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1100, 1600}));

    timer->SetEnabled(false);
    win.advance(5000);
    EXPECT_EQ(ticks.size(), 2u);
    timer->SetEnabled(true);
    win.advance(500);
    EXPECT_EQ(ticks.back(), 7100u);
}

TEST_F(TimerTest, NoCountWithoutAnIntervalOrAHandler) {
    timer->SetInterval(0);
    win.advance(10000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(win.timerCount(), 0u);

    timer->SetOnTimer(nullptr);
    timer->SetInterval(100);
    win.advance(1000);
    EXPECT_EQ(win.timerCount(), 0u);
}

TEST_F(TimerTest, NoTimerLeftRaisesAndNoCountRuns) {
    win.noTimersLeft = true;
    try {
        timer->SetInterval(2000);
        FAIL() << "expected an error";
    } catch (const vcl::EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    EXPECT_EQ(timer->Interval(), 2000u);
    win.noTimersLeft = false;
    win.advance(5000);
    EXPECT_TRUE(ticks.empty()) << "only a later write starts a count";
}

TEST_F(TimerTest, AFailingTickIsReportedAndTheTimerGoesOn) {
    timer->SetOnTimer([this](vcl::TObject*) {
        ticks.push_back(win.now());
        throw vcl::Exception("Tick failed");
    });
    win.advance(2000);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(reports(), (std::vector<std::string>{"Tick failed.", "Tick failed."}));
}

TEST_F(TimerTest, TheLongestIntervalIsCountedExactly) {
    timer->SetInterval(1966020000);
    win.advance(1966019999);
    EXPECT_TRUE(ticks.empty());
    win.advance(1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1966020000}));
}

} // namespace

namespace {

TEST_F(SimTest, AHandlerMayDeallocateItsOwnWindow) {
    plat::WindowId window = 0;
    const std::string after = "still here";
    std::string seen;
    window = vcl::AllocateHWnd(
        [&window, &seen, after](std::uint32_t msg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
            if (msg == plat::msg::User) {
                vcl::DeallocateHWnd(window);
                seen = after; // the handler's own state is used after the window went
            }
            return 0;
        });
    win.sendMessage(window, plat::msg::User, 0, 0);
    EXPECT_EQ(seen, "still here");
    EXPECT_FALSE(win.windowExists(window));
}

} // namespace
