// The command line: a start with an option hands it to the copy that runs,
// or starts the program and carries it out; the copy that runs carries out
// what it is handed and nothing else.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/sim/registry.h"
#include "reminder/Command.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using reminder::Command;
using reminder::CommandKind;

constexpr std::uint64_t FirstShow = 2000;
constexpr std::uint64_t Interval = std::uint64_t{3} * 60000; // the default, in ms
constexpr std::uint64_t Minute = 60000;

// The copy that runs, as a start sees it: what its application window is
// handed, and how it answers.
struct RunningCopy final : plat::WindowHandler {
    std::vector<std::optional<Command>> received;
    std::vector<plat::WindowId> senders;
    std::intptr_t answer = 1;
    std::intptr_t handleMessage(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        if (msg != plat::msg::CopyData)
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the message carries it by address
        const auto& data = *reinterpret_cast<const plat::CopyData*>(lParam);
        received.push_back(reminder::CommandFromData(data.tag, data.data));
        senders.push_back(wParam);
        return answer;
    }
};

class CommandLineTest : public SimTest {
  protected:
    // A start of the program with these arguments; its exit code.
    int Start(std::vector<std::string> arguments) {
        win.arguments = std::move(arguments);
        return Blinkora();
    }

    // Another start while the program runs, which ends at once.
    void ThenStartAgain(const std::vector<std::string>& arguments, int exitCode = 0) {
        win.then([this, arguments, exitCode] { StartAgain(arguments, exitCode); });
    }
    void StartAgain(const std::vector<std::string>& arguments, int exitCode = 0) {
        EXPECT_EQ(Start(arguments), exitCode) << arguments.front() << " at " << win.now();
    }

    void ThenCheck(std::function<void()> check) { win.then(std::move(check)); }
    void ThenExpectSuspended(bool suspended) {
        ThenCheck([this, suspended] {
            EXPECT_EQ(MainForm->Suspend1->Checked, suspended) << "at " << win.now() << " ms";
            EXPECT_EQ(MainForm->Timer1->Enabled(), !suspended) << "at " << win.now() << " ms";
        });
    }
    void ThenExpectShown(bool shown) {
        ThenCheck([this, shown] {
            EXPECT_EQ(MainForm->Visible(), shown) << "at " << win.now() << " ms";
        });
    }

    // Runs the program, started with arguments, through the whole script.
    void RunToEnd(std::vector<std::string> arguments = {}) {
        bool finished = false;
        win.then([&] { finished = true; });
        EXPECT_EQ(Start(std::move(arguments)), 0);
        EXPECT_TRUE(finished) << "the program ended before the script did";
    }

    // Runs the program until it quits inside the script.
    void RunToQuit() {
        bool finished = false;
        win.then([&] { finished = true; });
        EXPECT_EQ(Start({}), 0);
        EXPECT_FALSE(finished) << "the program ran on";
    }

    // Another copy runs: its name is taken, and a start finds its application
    // window by class and title.
    plat::WindowId RunOtherCopy(RunningCopy& copy) {
        win.claimed.insert(InstanceName);
        plat::WindowParams params;
        params.className = vcl::TApplication::WindowClass;
        params.caption = "Blinkora";
        return win.createWindow(params, copy);
    }

    // Nothing of a program was made: no form, no setting read, no icon.
    void ExpectNothingStarted() {
        EXPECT_EQ(app.MainForm(), nullptr);
        EXPECT_EQ(sim.reg.calls(), 0u);
        EXPECT_TRUE(sim.tray.calls.empty());
    }
};

// --- no copy runs ---

TEST_F(CommandLineTest, QuitAndResumeWithNoCopyRunningDoNothing) {
    for (const char* option : {"/quit", "/resume"}) {
        EXPECT_EQ(Start({option}), 0) << option;
        ExpectNothingStarted();
        EXPECT_TRUE(win.broadcasts.empty());
        EXPECT_TRUE(reports().empty());
        win.claimed.clear(); // the process has ended
    }
}

TEST_F(CommandLineTest, SuspendWithNoCopyRunningStartsAndSuspendsOnceTheFirstPopupHides) {
    win.thenWait(FirstShow - 1);
    ThenExpectShown(true);
    win.thenWait(1);
    ThenExpectShown(false);
    ThenExpectSuspended(true);
    win.thenWait(3 * Interval);
    ThenExpectShown(false);
    ThenExpectSuspended(true);
    RunToEnd({"/suspend"});
}

TEST_F(CommandLineTest, ATimedSuspensionWithNoCopyRunningEndsByItself) {
    win.thenWait(FirstShow);
    ThenExpectSuspended(true);
    win.thenWait(5 * Minute - 1);
    ThenExpectSuspended(true);
    win.thenWait(1);
    ThenExpectSuspended(false);
    win.thenWait(Interval - 1);
    ThenExpectShown(false);
    win.thenWait(1);
    ThenExpectShown(true); // a full interval after the end
    RunToEnd({"/suspend:5"});
}

TEST_F(CommandLineTest, SettingsWithNoCopyRunningOpensTheDialogOnceTheFirstPopupHides) {
    win.thenWait(FirstShow - 1);
    ThenCheck([] { EXPECT_EQ(SettingsForm, nullptr); });
    win.thenWait(1);
    ThenCheck([this] {
        ASSERT_NE(SettingsForm, nullptr);
        EXPECT_FALSE(MainForm->Visible());
        sim.ctl.press(plat::vk::Escape);
    });
    ThenCheck([] { EXPECT_EQ(SettingsForm, nullptr); });
    ThenExpectShown(true); // the preview
    RunToEnd({"/settings"});
}

TEST_F(CommandLineTest, ShowWithNoCopyRunningIsAStartAsEver) {
    ThenExpectShown(true);
    win.thenWait(FirstShow);
    ThenExpectShown(false);
    win.thenWait(Interval - 1);
    ThenExpectShown(false);
    win.thenWait(1);
    ThenExpectShown(true);
    RunToEnd({"/show"});
}

TEST_F(CommandLineTest, TheOptionsAreListedInAMessageBox) {
    EXPECT_EQ(Start({"/?"}), 0);
    ASSERT_EQ(win.messageBoxes.size(), 1u);
    const plat::sim::MessageBoxCall& box = win.messageBoxes.front();
    EXPECT_EQ(box.caption, "Blinkora");
    EXPECT_EQ(box.flags, plat::mb::Ok | plat::mb::IconInformation);
    for (const char* option : {"/suspend\t", "/suspend:MINUTES\t", "1 to 1440 minutes", "/resume\t",
                               "/settings\t", "/show\t", "/quit\t", "/?\t"})
        EXPECT_NE(box.text.find(option), std::string::npos) << option;
    EXPECT_TRUE(win.claimed.empty());
    ExpectNothingStarted();
}

// --- anything else ---

class UnknownOptionTest : public CommandLineTest,
                          public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UnknownOptionTest, EndsWith2AfterNamingTheOptionsAndChangesNothing) {
    // A copy may run or not: neither is told.
    RunningCopy copy;
    for (const bool running : {false, true}) {
        win.messageBoxes.clear();
        if (running)
            ASSERT_NE(RunOtherCopy(copy), 0u);
        EXPECT_EQ(Start(GetParam()), ExitUnknownOption);
        ASSERT_EQ(win.messageBoxes.size(), 1u);
        const plat::sim::MessageBoxCall& box = win.messageBoxes.front();
        EXPECT_EQ(box.caption, "Blinkora");
        EXPECT_EQ(box.flags, plat::mb::Ok | plat::mb::IconStop);
        EXPECT_EQ(box.text.rfind("Unknown option: " + GetParam().front(), 0), 0u) << box.text;
        EXPECT_NE(box.text.find("/suspend:MINUTES\t"), std::string::npos);
        EXPECT_EQ(win.claimed.size(), running ? 1u : 0u);
        ExpectNothingStarted();
        EXPECT_TRUE(win.broadcasts.empty());
        EXPECT_TRUE(copy.received.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Options, UnknownOptionTest,
                         testing::Values(std::vector<std::string>{"/bogus"},
                                         std::vector<std::string>{"/suspend:0"},
                                         std::vector<std::string>{"suspend"},
                                         std::vector<std::string>{"/suspend", "/quit"}));

// --- a copy runs: what the start hands it ---

class HandOverTest : public CommandLineTest {
  protected:
    RunningCopy copy;
    plat::WindowId copyWindow = 0;

    void SetUp() override {
        copyWindow = RunOtherCopy(copy);
        ASSERT_NE(copyWindow, 0u);
    }
};

TEST_F(HandOverTest, EachCommandGoesToTheRunningCopyAndTheStartEndsAtOnce) {
    const std::vector<std::pair<std::string, Command>> cases{
        {"/suspend", {CommandKind::Suspend}}, {"/suspend:45", {CommandKind::SuspendFor, 45}},
        {"/resume", {CommandKind::Resume}},   {"/settings", {CommandKind::Settings}},
        {"/quit", {CommandKind::Quit}},       {"/show", {CommandKind::Show}}};
    for (const auto& [option, command] : cases) {
        copy.received.clear();
        copy.senders.clear();
        win.foregroundAllowed.clear();
        EXPECT_EQ(Start({option}), 0) << option;
        EXPECT_EQ(copy.received, (std::vector<std::optional<Command>>{command})) << option;
        EXPECT_EQ(copy.senders, (std::vector<plat::WindowId>{app.Handle()}));
        EXPECT_EQ(win.foregroundAllowed, (std::vector<plat::WindowId>{copyWindow}))
            << "the running copy may bring its dialog forward";
    }
    ExpectNothingStarted();
    EXPECT_TRUE(win.broadcasts.empty()) << "no preview besides the command";
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(win.caption(app.Handle()), "") << "the title names the running copy alone";
}

TEST_F(HandOverTest, TheStartEndsWith1WhenNoCopyTakesTheCommand) {
    copy.answer = 0; // an older copy, say, which knows no command
    EXPECT_EQ(Start({"/settings"}), ExitCommandNotTaken);
    EXPECT_EQ(copy.received.size(), 1u);
    win.destroyWindow(copyWindow); // the copy is ending: its name is still held
    EXPECT_EQ(Start({"/settings"}), ExitCommandNotTaken);
    ExpectNothingStarted();
}

// --- the copy that runs: what it does with what it is handed ---

TEST_F(CommandLineTest, SuspendStaysSuspendedAndResumeGivesAFullInterval) {
    win.thenWait(5000);
    ThenStartAgain({"/suspend"});
    ThenExpectSuspended(true);
    win.thenWait(2 * Interval);
    ThenExpectShown(false);
    ThenStartAgain({"/SUSPEND"}); // unlike the menu's Suspend, no toggle
    ThenExpectSuspended(true);
    win.thenWait(Minute);
    ThenStartAgain({"-resume"});
    ThenExpectSuspended(false);
    win.thenWait(Interval - 1);
    ThenExpectShown(false);
    win.thenWait(1);
    ThenExpectShown(true);
    RunToEnd();
}

TEST_F(CommandLineTest, ResumeWhileNotSuspendedLeavesTheCycleAlone) {
    win.thenWait(5000);
    ThenStartAgain({"/resume"});
    ThenExpectSuspended(false);
    win.thenWait(Interval - 3001);
    ThenExpectShown(false);
    win.thenWait(1);
    ThenExpectShown(true); // at 2 s + one interval, as if nothing had come
    RunToEnd();
}

// A suspension of its own length, with the switch of the menu's length set
// or not.
class TimedCommandTest : public CommandLineTest,
                         public testing::WithParamInterface<std::optional<int>> {
  protected:
    void SetUp() override {
        if (GetParam())
            sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, "SuspendMinutes",
                        plat::sim::Dword(*GetParam()));
    }
    void ThenSuspendFromTheMenu() {
        ThenCheck([] { MainForm->Suspend1->OnClick(MainForm->Suspend1); });
    }
};

TEST_P(TimedCommandTest, ItLastsItsOwnMinutesAndTheMenuKeepsItsOwn) {
    win.thenWait(5000);
    ThenStartAgain({"/suspend:5"});
    win.thenWait(5 * Minute - 1);
    ThenExpectSuspended(true);
    win.thenWait(1);
    ThenExpectSuspended(false);
    // The menu's Suspend afterwards: the switch's two minutes, or until
    // chosen again.
    ThenSuspendFromTheMenu();
    win.thenWait(2 * Minute);
    ThenExpectSuspended(!GetParam());
    RunToEnd();
}

TEST_P(TimedCommandTest, ItCountsAfreshOverASuspensionAlreadyRunning) {
    win.thenWait(5000);
    ThenSuspendFromTheMenu();
    win.thenWait(Minute);
    ThenStartAgain({"/suspend:3"});
    win.thenWait(Minute);
    ThenStartAgain({"/suspend"}); // suspended already: nothing changes
    win.thenWait(2 * Minute - 1);
    ThenExpectSuspended(true);
    win.thenWait(1);
    ThenExpectSuspended(false);
    RunToEnd();
}

INSTANTIATE_TEST_SUITE_P(SuspendMinutes, TimedCommandTest,
                         testing::Values(std::nullopt, std::optional<int>(2)));

TEST_F(CommandLineTest, SuspendAndSettingsWaitForThePopupToHideThenComeInTurn) {
    win.thenWait(500); // the first pop-up
    ThenStartAgain({"/suspend:5"});
    ThenStartAgain({"/settings"});
    ThenCheck([this] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_FALSE(MainForm->Suspend1->Checked);
        EXPECT_EQ(SettingsForm, nullptr);
    });
    win.thenWait(FirstShow - 500);
    ThenCheck([this] {
        EXPECT_FALSE(MainForm->Visible());
        EXPECT_TRUE(MainForm->Suspend1->Checked);
        ASSERT_NE(SettingsForm, nullptr);
        sim.ctl.press(plat::vk::Escape);
    });
    win.thenWait(FirstShow); // the preview's show
    ThenExpectShown(false);
    ThenExpectSuspended(true); // a preview while suspended
    // Five minutes from when the first pop-up hid.
    win.thenWait(5 * Minute - FirstShow - 1);
    ThenExpectSuspended(true);
    win.thenWait(1);
    ThenExpectSuspended(false);
    RunToEnd();
}

TEST_F(CommandLineTest, SettingsAgainBringsTheOpenDialogForward) {
    win.thenWait(5000);
    ThenStartAgain({"/settings"});
    TSettingsForm* dialog = nullptr;
    ThenCheck([&] {
        dialog = SettingsForm;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(win.foregroundAllowed, (std::vector<plat::WindowId>{app.Handle()}));
        win.setActiveWindow(0);
    });
    ThenStartAgain({"/settings"});
    ThenCheck([&] {
        EXPECT_EQ(SettingsForm, dialog) << "no second dialog";
        EXPECT_EQ(win.activeWindow(), SettingsForm->Handle());
        sim.ctl.press(plat::vk::Escape);
    });
    ThenExpectShown(true); // the preview
    RunToEnd();
}

TEST_F(CommandLineTest, ShowPreviewsAsASecondStartDoes) {
    win.thenWait(5000);
    ThenCheck([] { MainForm->SetLeft(3); });
    ThenStartAgain({"/show"});
    ThenCheck([this] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_EQ(MainForm->Left(), (1024 - MainForm->Width()) / 2);
        EXPECT_EQ(MainForm->Timer1->Interval(), 2000u);
    });
    RunToEnd();
}

TEST_F(CommandLineTest, QuitEndsTheRunningCopyWhichSavesItsSettings) {
    win.thenWait(5000);
    ThenCheck([] { MainForm->SetInterval(reminder::Minutes{7}); });
    ThenStartAgain({"/quit"});
    win.thenWait(Interval); // never reached
    RunToQuit();
    app.Shutdown();
    EXPECT_EQ(sim.reg.get(plat::reg::CurrentUser, store::SettingsKey, "Interval"),
              std::optional(plat::sim::Dword(7)));
}

TEST_F(CommandLineTest, QuitDuringTheDialogEndsAsTheMenusQuit) {
    win.thenWait(5000);
    ThenStartAgain({"/settings"});
    ThenStartAgain({"/quit"});
    win.thenWait(Interval); // never reached
    RunToQuit();
    EXPECT_EQ(SettingsForm, nullptr);
    EXPECT_TRUE(MainForm->Visible()) << "the rest of Settings still previews";
}

TEST_F(CommandLineTest, ACommandReachesAnElevatedCopy) {
    // Its filter passes only what it admitted.
    win.elevated = true;
    win.thenWait(5000);
    ThenStartAgain({"/suspend"});
    ThenExpectSuspended(true);
    RunToEnd();
}

TEST_F(CommandLineTest, NoCommandIsCarriedOutWhileTheProgramEnds) {
    // The save at the end cannot write, and its report lets commands in.
    sim.reg.restrict(plat::reg::CurrentUser, store::SettingsKey, plat::sim::KeyAccess::ReadOnly);
    std::vector<bool> changedInReport;
    win.onMessageBox = [&](const plat::sim::MessageBoxCall&) {
        for (const char* option : {"/suspend", "/settings", "/show"}) {
            StartAgain({option});
            win.pump();
            changedInReport.push_back(MainForm->Suspend1->Checked || MainForm->Visible());
        }
    };
    win.thenWait(3000);
    RunToEnd();
    app.Shutdown();
    EXPECT_EQ(reports(), (std::vector<std::string>{"Failed to set data for 'Text'"}));
    EXPECT_EQ(changedInReport, (std::vector<bool>{false, false, false}));
}

struct Malformed {
    const char* what;
    std::uintptr_t tag;
    std::vector<std::uint8_t> data;
};

TEST_F(CommandLineTest, DataThatIsNoCommandIsRefusedAndChangesNothing) {
    const auto tag = reminder::CommandDataTag;
    const std::vector<Malformed> malformed{
        {"another tag", tag + 1, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"no tag", 0, {5, 0, 0, 0, 0, 0, 0, 0}},
        {"nothing", tag, {}},
        {"too short", tag, {1, 0, 0, 0, 0, 0, 0}},
        {"too long", tag, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no kind", tag, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a kind not known", tag, {7, 0, 0, 0, 0, 0, 0, 0}},
        {"a kind beyond any", tag, {4, 0, 0, 1, 0, 0, 0, 0}},
        {"minutes to a suspension of no length", tag, {1, 0, 0, 0, 5, 0, 0, 0}},
        {"minutes to quit", tag, {5, 0, 0, 0, 1, 0, 0, 0}},
        {"a timed suspension of none", tag, {2, 0, 0, 0, 0, 0, 0, 0}},
        {"a timed suspension too long", tag, {2, 0, 0, 0, 0xA1, 0x05, 0, 0}},
        {"a timed suspension of negative minutes", tag, {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    win.thenWait(5000);
    std::uint32_t remaining = 0;
    ThenCheck([&] {
        remaining = MainForm->Timer1->Remaining();
        for (const Malformed& m : malformed)
            EXPECT_FALSE(win.sendData(app.Handle(), 0, m.tag, m.data)) << m.what;
        win.pump();
        EXPECT_FALSE(MainForm->Suspend1->Checked);
        EXPECT_EQ(SettingsForm, nullptr);
        EXPECT_FALSE(MainForm->Visible());
        EXPECT_EQ(MainForm->Timer1->Remaining(), remaining);
        // What a start hands over is taken.
        EXPECT_TRUE(win.sendData(app.Handle(), 0, tag,
                                 reminder::CommandData({CommandKind::SuspendFor, 1440})));
        win.pump();
        EXPECT_TRUE(MainForm->Suspend1->Checked);
    });
    RunToEnd(); // and the program ran on
}

} // namespace
