// The tray icon's tip that tells the state of the reminders when the pointer
// rests on the icon.
#include "moment_fixture.h"

#include <cstddef>
#include <optional>

namespace {

using plat::sim::Dword;

TEST_F(MomentTest, TheTipTellsTheStateWhenThePointerRestsOnTheIcon) {
    options(true, true);
    seed("QuietInCalls", Dword(1));
    seed("TipShowsState", Dword(1));
    seed("SuspendMinutes", Dword(30));
    user.midnightOffset = 14ULL * 3600 * 1000; // the program starts at 14:00
    const auto tipAt = [&](const char* expected) {
        return [this, expected] {
            pointToIcon();
            EXPECT_EQ(tip(), expected);
        };
    };
    run({{1000, tipAt("Blinkora - next in 2 min")}, // the first show, then the interval
         {2500, tipAt("Blinkora - next in 1 min")},
         {30000, [&] { user.bringToFront(FullScreen()); }},
         {63000, tipAt("Blinkora - waiting: full screen")},
         {64000,
          [&] {
              record(Microphone, Skype, 0);
              user.bringToFront(std::nullopt);
          }},
         {65000, tipAt("Blinkora - waiting: call")},
         {66000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {70000, [&] { user.sessionChange(plat::wts::SessionLock); }},
         {71000, tipAt("Blinkora - waiting: away")},
         {72000, [&] { user.sessionChange(plat::wts::SessionUnlock); }},
         {73000, tipAt("Blinkora - next in 1 min")},
         {90000, [&] { MainForm->Suspend1Click(nullptr); }},   // at 14:01:30
         {100000, tipAt("Blinkora - suspended until 14:31")}}, // for 30 minutes
        110000);
}

TEST_F(MomentTest, WithoutTheSwitchTheTipIsTheNameAndThePointerChangesNothing) {
    options(false, false);
    std::size_t modifies = 0;
    run({{30000,
          [&] {
              modifies = sim.tray.calls.size();
              pointToIcon();
          }}},
        31000);
    EXPECT_EQ(tip(), "Blinkora");
    EXPECT_EQ(sim.tray.calls.size(), modifies);
}

} // namespace
