// What the tests of the reminder cycle's opt-in manners share: the program
// on the virtual clock with steps at given times, the records of a call,
// and another program's window over the whole screen.
#pragma once

#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/presence.h"
#include "reminder/Calls.h"
#include "store/SettingsStore.h"
#include "tray/TrayIcon.h"
#include "ui/Splash.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr plat::Rect Screen{0, 0, 1024, 768};

inline const std::string Microphone = reminder::CallRecordKeys[0];
inline const std::string Camera = reminder::CallRecordKeys[1];
inline const std::string Teams = "NonPackaged\\C:#Program Files#Teams#ms-teams.exe";
inline const std::string Skype = "Microsoft.SkypeApp_kzf8qxf38zg5c";

inline plat::sim::SimValue Qword(std::uint64_t bits) {
    plat::sim::SimValue value{plat::reg::Qword, {}};
    for (int i = 0; i < 8; ++i)
        value.data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return value;
}

// Another program's window over the whole screen, as a film or a slide show.
inline plat::Foreground FullScreen() {
    return {0x9000, false, false, Screen, Screen};
}

class MomentTest : public SimTest {
  protected:
    plat::sim::SimPresence& user = sim.user;

    void seed(const char* name, plat::sim::SimValue value) {
        sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, name, std::move(value));
    }

    // A one-minute interval and the default show time of two seconds; the
    // user keeps working unless a test says otherwise.
    void options(bool quiet, bool rest) {
        seed("Interval", plat::sim::Dword(1));
        seed("QuietFullScreen", plat::sim::Dword(quiet));
        seed("RestWhenAway", plat::sim::Dword(rest));
    }

    // A device's use as Windows records it for a program: stop is 0 while
    // the program uses it.
    void record(const std::string& device, const std::string& program, std::uint64_t stop) {
        const std::string key = device + "\\" + program;
        sim.reg.put(plat::reg::CurrentUser, key, "LastUsedTimeStart", Qword(134000000000000000));
        sim.reg.put(plat::reg::CurrentUser, key, "LastUsedTimeStop", Qword(stop));
    }

    // The shell's message, handled at once.
    void pointToIcon() {
        win.sendMessage(sim.tray.icons().begin()->first.first, TRAYMSG_CALLBACK, 0,
                        plat::msg::MouseMove);
    }
    // The tip as the shell shows it.
    std::string tip() const { return sim.tray.icons().begin()->second.tip.data(); }

    bool popupVisible() const {
        return MainForm->Visible() && win.isWindowVisible(MainForm->Handle());
    }

    // Runs the program with steps at the given times (ms from the start)
    // until the given time; the user gives input at every step unless away.
    void run(const std::vector<std::pair<std::uint64_t, std::function<void()>>>& steps,
             std::uint64_t until) {
        std::uint64_t at = 0;
        for (const auto& [time, step] : steps) {
            win.thenWait(time - at);
            win.then([this, action = step] {
                if (!away)
                    user.input();
                action();
            });
            at = time;
        }
        win.thenWait(until - at);
        Blinkora();
    }

    // When the pop-up came up: each show raises one alert.
    std::vector<std::uint64_t> shows() const {
        std::vector<std::uint64_t> times;
        for (const auto& alert : user.alerts)
            times.push_back(alert.time);
        return times;
    }

    bool away = false;
};

using Times = std::vector<std::uint64_t>;
