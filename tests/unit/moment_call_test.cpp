// A reminder held while a program uses the microphone or the camera, as
// Windows records it, and shown as soon as both are free.
#include "moment_fixture.h"

#include "reminder/Calls.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using plat::sim::Dword;
using plat::sim::SimValue;
namespace reg = plat::reg;

TEST(Calls, AProgramThatHasBegunAndNotStoppedUsingTheMicrophoneOrCameraIsACall) {
    const struct {
        const char* what;
        std::string key;
        std::optional<SimValue> stop;
        bool inCall;
    } cases[] = {
        {"no records at all", "", std::nullopt, false},
        {"an app on the microphone", Microphone + "\\" + Skype, Qword(0), true},
        {"an app that has stopped", Microphone + "\\" + Skype, Qword(133500000000000000), false},
        {"a desktop program on the microphone", Microphone + "\\" + Teams, Qword(0), true},
        {"a desktop program on the camera", Camera + "\\" + Teams, Qword(0), true},
        {"a program only allowed, never used", Camera + "\\" + Teams, std::nullopt, false},
        {"a stop of another type", Microphone + "\\" + Skype, Dword(0), false},
        {"a record above the programs", Microphone + "\\NonPackaged", Qword(0), false},
        // Windows does not document these records: whatever else one holds
        // is no call.
        {"a stop of eight bytes, not a QWORD", Microphone + "\\" + Skype,
         SimValue{reg::Binary, std::vector<std::uint8_t>(8)}, false},
        {"a QWORD stop of four bytes", Microphone + "\\" + Skype,
         SimValue{reg::Qword, std::vector<std::uint8_t>(4)}, false},
        {"a QWORD stop of no bytes", Microphone + "\\" + Teams, SimValue{reg::Qword, {}}, false},
        {"a QWORD stop longer than eight bytes", Microphone + "\\" + Teams,
         SimValue{reg::Qword, std::vector<std::uint8_t>(16)}, false},
        {"a record below a desktop program", Microphone + "\\" + Teams + "\\Extra", Qword(0),
         false},
    };
    // A stopped record beside: one in use is found among others.
    const std::string stopped = Microphone + "\\Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform machine;
        machine.reg.put(reg::CurrentUser, stopped, "LastUsedTimeStop", Qword(133500000000000000));
        if (!c.key.empty())
            machine.reg.put(reg::CurrentUser, c.key, "Value",
                            {reg::Sz, {'A', 'l', 'l', 'o', 'w', 0}});
        if (c.stop)
            machine.reg.put(reg::CurrentUser, c.key, "LastUsedTimeStop", *c.stop);
        EXPECT_EQ(reminder::InCall(), c.inCall);
        EXPECT_EQ(machine.reg.openHandles(), 0u);
    }
}

TEST_F(MomentTest, AReminderHeldWhileAProgramUsesTheMicrophoneOrCameraShowsWhenBothAreFree) {
    options(false, false);
    seed("QuietInCalls", Dword(1));
    record(Camera, Skype, 133500000000000000);
    run({{30000,
          [&] {
              EXPECT_EQ(sim.reg.watchCount(), 0u); // nothing watched until a reminder waits
              record(Microphone, Teams, 0);
          }},
         {62000,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_FALSE(MainForm->Timer1->Enabled());
              EXPECT_EQ(sim.reg.watchCount(), 2u);
              EXPECT_EQ(user.hookCount(), 0u); // full screen is not asked for
          }},
         {80000, [&] { record(Camera, Skype, 0); }},
         {90000, [&] { record(Microphone, Teams, 133500000000000001); }},
         {95000, [&] { EXPECT_FALSE(popupVisible()); }}, // the camera is still on
         {100000, [&] { record(Camera, Skype, 133500000000000002); }},
         {101000,
          [&] {
              EXPECT_TRUE(popupVisible());
              EXPECT_EQ(sim.reg.watchCount(), 0u);
          }}},
        170000);
    // Shown as the call ends; the next an interval after it.
    EXPECT_EQ(shows(), (Times{0, 100000, 162000}));
    EXPECT_TRUE(reports().empty());
}

TEST_F(MomentTest, ACallDuringFullScreenHoldsTheReminderUntilBothHaveEnded) {
    options(true, false);
    seed("QuietInCalls", Dword(1));
    run({{30000,
          [&] {
              user.bringToFront(FullScreen());
              record(Microphone, Skype, 0);
          }},
         {80000, [&] { user.bringToFront(std::nullopt); }},
         {85000, [&] { EXPECT_FALSE(popupVisible()); }},
         {90000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {91000, [&] { EXPECT_EQ(user.hookCount(), 0u); }}},
        160000);
    EXPECT_EQ(shows(), (Times{0, 90000, 152000}));
}

TEST_F(MomentTest, SuspendDuringACallDropsTheHeldReminderAndItsWatches) {
    options(false, false);
    seed("QuietInCalls", Dword(1));
    run({{30000, [&] { record(Microphone, Skype, 0); }},
         {70000,
          [&] {
              MainForm->Suspend1Click(nullptr);
              EXPECT_EQ(sim.reg.watchCount(), 0u);
          }},
         {80000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {90000,
          [&] {
              EXPECT_FALSE(popupVisible());
              MainForm->Suspend1Click(nullptr);
          }}},
        160000);
    EXPECT_EQ(shows(), (Times{0, 150000}));
}

} // namespace
