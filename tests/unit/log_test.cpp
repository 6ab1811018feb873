// The log a user turns on to send what went wrong: what it holds after a
// start and a refused call, that it stays within its bound without cutting
// a line or a character, and that without its switch nothing is written.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "res/version.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <string>
#include <vector>

namespace {

namespace reg = plat::reg;
using plat::Log;
using plat::sim::Dword;

// The file's lines, without their ends.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        lines.push_back(file.substr(at, end - at));
        at = end == std::string::npos ? file.size() : end + 2;
    }
    return lines;
}

class LogTest : public SimTest {
  protected:
    plat::sim::SimLogSystem& logSystem = sim.logSystem;

    void SetUp() override {
        sim.user.version = {6, 1, 7601, "Service Pack 1"};
        sim.logSystem.awareness = plat::DpiAwareness::System;
        sim.reg.restrict(reg::LocalMachine, store::RunKey, plat::sim::KeyAccess::ReadOnly);
    }

    void TurnOnTheSwitch() { sim.reg.put(reg::CurrentUser, store::SettingsKey, "Log", Dword(1)); }

    // After the first pop-up, the user ticks "Start when Windows starts"
    // and confirms, which the refused Run key turns into a report; then
    // cancels the dialog.
    void TickStartWithWindows() {
        win.thenWait(2500);
        win.then([] { MainForm->Settings1->OnClick(MainForm->Settings1); });
        win.then([&] { sim.ctl.click(SettingsForm->CheckBox1->Handle()); });
        win.then([&] { sim.ctl.pressAlt('o'); });
        win.then([&] { sim.ctl.press(plat::vk::Escape); });
        Blinkora();
        EXPECT_EQ(reports(), (std::vector<std::string>{"Failed to set data for 'Blinkora'"}));
    }
};

const std::string RefusedRunKey =
    "RegCreateKeyExW(HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run, "
    "64-bit view) failed, error 5: Access is denied.";

TEST_F(LogTest, TheStartTheRefusedCallAndItsReportInTheOrderTheyCame) {
    TurnOnTheSwitch();
    sim.reg.put(reg::CurrentUser, store::SettingsKey, "SuspendMinutes", Dword(30));
    win.displays = {{{0, 0, 1024, 768}, {0, 0, 1024, 728}, 96, true},
                    {{-1280, 56, 1280, 1024}, {-1280, 56, 1280, 984}, 120, false}};
    TickStartWithWindows();
    ASSERT_TRUE(logSystem.file);
    const std::vector<std::string> expected{
        std::string("Blinkora ") + BLINKORA_FILE_VERSION +
            (sizeof(void*) == 8 ? ", 64-bit" : ", 32-bit") + ", starts",
        "Windows 6.1.7601 Service Pack 1",
        "DPI awareness: the system's DPI",
        "Monitor 1024x768 at 0,0, work area 1024x728 at 0,0, 96 DPI, primary",
        "Monitor 1280x1024 at -1280,56, work area 1280x984 at -1280,56, 120 DPI",
        "Switches: SuspendMinutes=30 Log",
        RefusedRunKey,
        "Report: Failed to set data for 'Blinkora'",
    };
    EXPECT_EQ(Lines(*logSystem.file), expected);
}

// A settings key the user may read but not write: its open at the load
// fails before the switch is read, and is told after the start's lines;
// the save at exit tells its own refused open and its report.
TEST_F(LogTest, AFailureBeforeTheSwitchIsReadComesAfterTheStartsLines) {
    TurnOnTheSwitch();
    sim.reg.restrict(reg::CurrentUser, store::SettingsKey, plat::sim::KeyAccess::ReadOnly);
    Blinkora();
    app.Shutdown();
    const std::string refused = "RegCreateKeyExW(HKEY_CURRENT_USER\\Software\\Quillmere\\Blinkora) "
                                "failed, error 5: Access is denied.";
    ASSERT_TRUE(logSystem.file);
    std::vector<std::string> lines = Lines(*logSystem.file);
    ASSERT_EQ(lines.size(), 8u) << *logSystem.file;
    EXPECT_EQ(lines[4], "Switches: Log");
    EXPECT_EQ(
        std::vector(lines.begin() + 5, lines.end()),
        (std::vector<std::string>{refused, refused, "Report: Failed to set data for 'Text'"}));
}

struct Unwritten {
    const char* name;
    bool on;
    bool folderRefused;
};

class NothingWritten : public LogTest, public testing::WithParamInterface<Unwritten> {};

// Failures before the switch is read, while the program runs and at its
// exit, reported as ever.
TEST_P(NothingWritten, WhateverFails) {
    sim.reg.put(reg::CurrentUser, store::SettingsKey, "Log", Dword(GetParam().on));
    logSystem.folderRefused = GetParam().folderRefused;
    sim.reg.restrict(reg::CurrentUser, store::SettingsKey, plat::sim::KeyAccess::ReadOnly);
    TickStartWithWindows();
    app.Shutdown();
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_FALSE(logSystem.folderMade);
    EXPECT_EQ(logSystem.file, std::nullopt);
    EXPECT_FALSE(sim.journal.isOn());
}

INSTANTIATE_TEST_SUITE_P(Log, NothingWritten,
                         testing::Values(Unwritten{"WithoutTheSwitch", false, false},
                                         Unwritten{"WithTheFolderRefused", true, true}),
                         [](const testing::TestParamInfo<Unwritten>& info) {
                             return info.param.name;
                         });

class LogFileTest : public testing::Test {
  protected:
    plat::sim::SimLogSystem system;
    Log log{system};
};

// Lines of every length up to the longest, in four scripts, numbered so
// that what is kept can be told: the file never passes the bound, a drop
// keeps the newer half from a line's start, and what is left is the newest
// lines whole and in order.
TEST_F(LogFileTest, AWriteThatWouldPassTheBoundDropsTheOlderHalfAtALineStart) {
    log.turnOn({});
    const char* const characters[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::vector<std::string> written;
    std::size_t total = 0;
    int drops = 0;
    for (int i = 0; total < 3 * Log::Bound; ++i) {
        std::string line = std::to_string(i) + ' ';
        const std::size_t length = static_cast<std::size_t>(i) * 37 % (Log::LongestLine - 3);
        for (int n = i; line.size() < length; ++n)
            line += characters[n % 4];
        const std::size_t before = system.file.value_or("").size();
        log.write(line);
        written.push_back(line + "\r\n");
        total += written.back().size();
        const std::size_t after = system.file->size();
        ASSERT_LE(after, Log::Bound) << "line " << i;
        if (after < before) {
            ++drops;
            EXPECT_LE(after, Log::Bound / 2 + written.back().size()) << "line " << i;
            EXPECT_GT(after, Log::Bound / 2 - Log::LongestLine - 2) << "line " << i;
        }
    }
    EXPECT_GE(drops, 2);
    std::string newest;
    for (auto line = written.rbegin(); newest.size() < system.file->size(); ++line)
        newest.insert(0, *line);
    EXPECT_EQ(*system.file, newest) << "the newest lines, whole";
}

TEST_F(LogFileTest, ALongLineIsCutAtACharactersStartAndALineBreakIsASpace) {
    const auto times = [](int n, const std::string& text) {
        std::string repeated;
        for (int i = 0; i < n; ++i)
            repeated += text;
        return repeated;
    };
    const std::string euro = "\xE2\x82\xAC";
    const std::string smile = "\xF0\x9F\x98\x80";
    const struct {
        const char* what;
        std::string text;
        std::string kept;
    } cases[] = {
        {"one byte each", std::string(5000, 'a'), std::string(4096, 'a')},
        {"three bytes each", times(2000, euro), times(1365, euro)},
        {"three bytes each after one", "a" + times(2000, euro), "a" + times(1365, euro)},
        {"four bytes each after two", "ab" + times(2000, smile), "ab" + times(1023, smile)},
        {"line breaks", "one\r\ntwo\nthree\r", "one  two three "},
    };
    log.turnOn({});
    for (const auto& c : cases)
        log.write(c.text);
    const std::vector<std::string> lines = Lines(*system.file);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], cases[i].kept) << cases[i].what;
}

// What an earlier run wrote stays, and counts towards the bound.
TEST_F(LogFileTest, TheLogGoesOnFromAnEarlierRunsWithinTheBound) {
    system.folderMade = true;
    const std::string line(98, 'x');
    std::string earlier;
    while (earlier.size() + 100 <= Log::Bound)
        earlier += line + "\r\n";
    system.file = earlier;
    log.turnOn({"start"});
    EXPECT_EQ(system.file->size(), earlier.size() + 7) << "appended, within the bound";
    log.write(line);
    EXPECT_LE(system.file->size(), Log::Bound / 2 + 100);
    EXPECT_EQ(system.file->substr(system.file->size() - 107), "start\r\n" + line + "\r\n");
}

// The start's own failures come before the switch is read: they wait, a
// few of them, and go after the start's lines; turned off, nothing stays.
TEST_F(LogFileTest, LinesBeforeTheSwitchWaitForItAndGoWithoutIt) {
    for (int i = 0; i < 40; ++i)
        log.failure("Call" + std::to_string(i), reg::AccessDenied);
    log.failure("Unknown", 12345);
    EXPECT_FALSE(system.folderMade) << "nothing written while it waits";
    log.turnOn({"start"});
    const std::vector<std::string> lines = Lines(*system.file);
    ASSERT_EQ(lines.size(), 1 + Log::MostWaiting);
    EXPECT_EQ(lines[0], "start");
    EXPECT_EQ(lines[1], "Call0 failed, error 5: Access is denied.");
    EXPECT_EQ(lines.back(), "Call31 failed, error 5: Access is denied.");
    log.failure("Unknown", 12345);
    EXPECT_EQ(Lines(*system.file).back(), "Unknown failed, error 12345");

    plat::sim::SimLogSystem other;
    Log off(other);
    off.write("before");
    off.turnOff();
    off.write("after");
    off.turnOn({"start"});
    EXPECT_FALSE(other.folderMade);
    EXPECT_EQ(other.file, std::nullopt);
}

} // namespace
