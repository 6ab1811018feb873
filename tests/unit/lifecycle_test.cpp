// Start, error report and end of the program and of its forms.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "store/SettingsStore.h"
#include "ui/Splash.h"

#include <string>
#include <vector>

namespace {

// Checks in which order things happen at the start, at an error report and at the end of the
// program, on a simulated Windows. Probe parts and the handlers of a probe form append lines to
// this one list, which the tests compare as a whole, so a changed order fails as a missing step
// does. Tests of the running program queue their steps first and then call Blinkora(), whose
// message loop plays them.
std::vector<std::string> events;

// A component that records its own end.
class Probe : public vcl::TComponent {
  public:
    Probe(vcl::TComponent* owner, std::string name) : TComponent(owner), name_(std::move(name)) {}
    ~Probe() override { events.push_back("destroy " + name_); }

  private:
    std::string name_;
};

class ProbeControl : public vcl::TControl {
  public:
    ProbeControl(vcl::TForm* owner, std::string name) : TControl(owner), name_(std::move(name)) {}
    ~ProbeControl() override { events.push_back("destroy " + name_); }
    void Paint(plat::Canvas&) override {}

  private:
    std::string name_;
};

class ProbeForm : public vcl::TForm {
  public:
    explicit ProbeForm(vcl::TComponent* owner) : TForm(owner) {
        // Label is made between A and B, so the expected end, Label, B, A, is neither the order of
        // creation nor its plain reverse (B, Label, A): controls go first, then the other parts,
        // last made first. The form owns all three and frees them.
        new Probe(this, "A");
        new ProbeControl(this, "Label");
        new Probe(this, "B");
        OnCreate = [](vcl::TObject*) {
            events.push_back("create");
            throw vcl::Exception("Creation failed");
        };
        OnDestroy = [this](vcl::TObject*) {
            events.push_back(std::string("destroy handler, parts ") +
                             std::to_string(ComponentCount()) + (Visible() ? " shown" : " hidden"));
        };
    }
};

class LifecycleTest : public SimTest {
  protected:
    // The list is global and outlives a test, unlike the fixture's members, so lines of an earlier
    // test would otherwise be compared too.
    void SetUp() override { events.clear(); }
};

TEST_F(LifecycleTest, AFailedCreateHandlerIsReportedAndCreationGoesOn) {
    ProbeForm* form = nullptr;
    app.CreateForm(form);
    EXPECT_EQ(events, (std::vector<std::string>{"create"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"Creation failed."}));
    EXPECT_EQ(app.MainForm(), form);
}

TEST_F(LifecycleTest, TheEndHidesThenRunsTheDestroyHandlerThenPartsControlsFirst) {
    ProbeForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    // Taken while the form lives: Shutdown() frees it and leaves the pointer dangling, so only
    // this copied id can be asked about afterwards.
    const plat::WindowId window = form->Handle();
    events.clear();

    app.Shutdown();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy handler, parts 3 hidden", "destroy Label",
                                                "destroy B", "destroy A"}));
    EXPECT_FALSE(win.windowExists(window));
    EXPECT_EQ(app.MainForm(), nullptr);
}

struct ReportCase {
    const char* message;
    const char* shown;
};

class ErrorReport : public LifecycleTest, public testing::WithParamInterface<ReportCase> {};

// The last character's code is compared with that of the full stop, 0x2E. The apostrophe (0x27),
// the exclamation mark (0x21), the comma (0x2C) and the hyphen (0x2D) sort before it and get
// nothing; the slash (0x2F) and 7 (0x37) get a full stop. 0xE9 sorts after it only as an unsigned
// value; as a signed char it would be -23. An empty message stays empty.
TEST_P(ErrorReport, AFullStopOnlyAfterCharactersThatSortAfterIt) {
    app.SetTitle("Blinkora");
    app.HandleException(vcl::Exception(GetParam().message));
    ASSERT_EQ(win.messageBoxes.size(), 1u);
    EXPECT_EQ(win.messageBoxes[0].text, GetParam().shown);
    EXPECT_EQ(win.messageBoxes[0].caption, "Blinkora");
    EXPECT_EQ(win.messageBoxes[0].flags, plat::mb::Ok | plat::mb::IconStop);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ErrorReport,
    testing::Values(ReportCase{"", ""}, ReportCase{"Integer overflow", "Integer overflow."},
                    ReportCase{"Done.", "Done."}, ReportCase{"Wow!", "Wow!"},
                    ReportCase{"Failed to set data for 'Text'", "Failed to set data for 'Text'"},
                    ReportCase{"a,", "a,"}, ReportCase{"a-", "a-"}, ReportCase{"a/", "a/."},
                    ReportCase{"caf\xE9", "caf\xE9."}, ReportCase{"7", "7."}));

TEST_F(LifecycleTest, TheReportDisablesTheShownWindowsWhileItIsOpen) {
    vcl::TForm* form = nullptr;
    vcl::CreateForm(&app, form);
    form->SetBounds({0, 0, 100, 100});
    form->Show();
    // Starts as true so that the test also fails if no box opens: only the callback, run while the
    // box is open, can make it false.
    bool enabledDuringReport = true;
    win.onMessageBox = [&](const plat::sim::MessageBoxCall&) {
        enabledDuringReport = win.isWindowEnabled(form->Handle());
    };
    app.HandleException(vcl::Exception("Stop"));
    EXPECT_FALSE(enabledDuringReport);
    EXPECT_TRUE(win.isWindowEnabled(form->Handle()));
    EXPECT_EQ(win.activeWindow(), form->Handle());
}

TEST_F(LifecycleTest, StartMakesAHiddenApplicationWindowAndAnOwnedTopmostPopup) {
    win.then([&] {
        const plat::WindowId popup = MainForm->Handle();
        EXPECT_TRUE(win.isWindowVisible(popup));
        EXPECT_EQ(win.windowOwner(popup), app.Handle());
        EXPECT_TRUE(win.isTopmost(popup));
        EXPECT_FALSE(win.isWindowEnabled(popup));
        EXPECT_NE(win.activeWindow(), popup) << "the pop-up never takes the focus";
        // Nothing is stored yet, so these are the defaults. The show time counts tenths of a
        // second: 20 is two seconds.
        EXPECT_EQ(MainForm->Interval().count(), 3);
        EXPECT_EQ(MainForm->ShowTime().count(), 20);
        EXPECT_FALSE(MainForm->AutoStart());
        EXPECT_EQ(MainForm->Label1->Caption(), "Blinkora!");
    });
    Blinkora();
    EXPECT_EQ(app.Title(), "Blinkora");
    EXPECT_EQ(win.find(app.Handle())->params.caption, "Blinkora") << "the application window";
    EXPECT_EQ(app.MainForm(), MainForm);
}

TEST_F(LifecycleTest, ClosingTheMainFormEndsTheLoopAndTheEndStopsEverything) {
    win.thenWait(700);
    win.then([] { MainForm->Close(); });
    win.thenWait(60000);
    win.then([] { ADD_FAILURE() << "the loop should have ended"; });
    Blinkora();
    // The clock stands at 700 and not at 60700, so the loop ended with Close() and did not play
    // the wait queued after it.
    EXPECT_EQ(win.now(), 700u);
    app.Shutdown();
    EXPECT_EQ(win.timerCount(), 0u);
    EXPECT_EQ(win.topLevelWindows(), (std::vector<plat::WindowId>{app.Handle()}));
}

TEST_F(LifecycleTest, EndingTheSessionSavesThenRemovesTheIconAndEndsTheProcess) {
    // The number of stored values at the moment the icon is deleted. The store starts empty, so
    // the 6 expected below shows that the save came first.
    std::size_t savedWhenTheIconWent = 0;
    sim.tray.onNotifyIcon = [&](const plat::sim::NotifyIconCall& call) {
        if (call.message == plat::nim::Delete)
            savedWhenTheIconWent = sim.reg.valueCount(plat::reg::CurrentUser, store::SettingsKey);
    };
    win.thenWait(500);
    win.then([&] { win.endSession(); });
    // The checks belong in the second function, which runs in the child process: what the child
    // writes to savedWhenTheIconWent does not reach the parent.
    ExpectProcessEnd([] { Blinkora(); },
                     [&] {
                         EXPECT_EQ(savedWhenTheIconWent, 6u);
                         EXPECT_TRUE(sim.tray.icons().empty());
                         EXPECT_EQ(app.MainForm(), nullptr);
                         EXPECT_EQ(win.timerCount(), 0u);
                         EXPECT_EQ(win.topLevelWindows(),
                                   (std::vector<plat::WindowId>{app.Handle()}));
                     });
}

} // namespace
