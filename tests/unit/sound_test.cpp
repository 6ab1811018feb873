// The sound that each reminder plays as it shows, for those who look away
// from the screen; without the switch, no sound and no sound library.
#include "moment_fixture.h"

#include <optional>
#include <string>

namespace {

using plat::sim::Dword;

// When the program asked for each sound, each by that name.
Times SoundTimes(const std::vector<plat::sim::SimPresence::Sound>& sounds,
                 const std::string& name) {
    Times times;
    for (const auto& sound : sounds) {
        EXPECT_EQ(sound.name, name);
        times.push_back(sound.time);
    }
    return times;
}

TEST_F(MomentTest, EachShowPlaysTheSoundAndNothingElse) {
    const std::string path = "C:\\Users\\Ana\\Music\\Glockenspiel - \xc3\xa9t\xc3\xa9.wav";
    seed("Interval", Dword(1));
    seed("Sound", plat::sim::Sz(path));
    run({{30000, [&] { MainForm->Suspend1Click(nullptr); }}, // no show, no sound
         {40000, [&] { MainForm->Suspend1Click(nullptr); }},
         // A second start previews the pop-up: a show like any other.
         {200000, [&] { win.broadcastMessage(win.registerWindowMessage(SecondStartMessage)); }}},
        203000);
    // The first pop-up, the two due after the suspension, the preview.
    EXPECT_EQ(SoundTimes(user.sounds, path), shows());
    EXPECT_EQ(shows(), (Times{0, 100000, 162000, 200000}));
}

TEST(Sound, WithoutTheSwitchNoSoundPlaysAndNoSoundLibraryIsLoaded) {
    const plat::sim::SimValue empty = plat::sim::Sz("");
    const struct {
        const char* what;
        std::optional<plat::sim::SimValue> value;
    } cases[] = {{"not set", std::nullopt}, {"empty", empty}, {"not a text", Dword(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform machine;
        vcl::TApplication program;
        machine.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Interval", Dword(1));
        if (c.value)
            machine.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Sound", *c.value);
        machine.win.thenWait(130000);
        Blinkora();
        EXPECT_EQ(machine.user.alerts.size(), 3u);
        EXPECT_TRUE(machine.user.sounds.empty());
        EXPECT_EQ(machine.user.loadedLibraries.count("winmm.dll"), 0u);
        program.Shutdown();
    }
}

} // namespace
