// The settings dialog on the simulated platform, with a scripted user inside
// its modal loop.
#include "fixture.h"

#include "platform/messages.h"
#include "platform/registry.h"
#include "store/AutoStart.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::function<void()>>;

class SettingsTest : public SimTest {
  protected:
    plat::sim::SimControls& ctl = sim.ctl;
    plat::sim::SimDialogs& dlg = sim.dlg;
    TSettingsForm* form = nullptr;

    void SetUp() override {
        app.CreateForm(MainForm);
        MainForm->Timer1->SetEnabled(false); // as the Settings command does
        vcl::CreateForm(MainForm, form);
    }

    // Plays the steps inside the dialog's modal loop; a dialog still open
    // when they are over ends as the user walks away, which quits the
    // program (Terminated then tells that the steps did not close it).
    int run(const Steps& steps) {
        for (const auto& step : steps)
            win.then(step);
        return form->ShowModal();
    }

    std::string text(const vcl::TWinControl* control) { return ctl.text(control->Handle()); }
    bool focused(const vcl::TWinControl* control) { return ctl.focus() == control->Handle(); }
    void focus(vcl::TWinControl* control) { control->SetFocus(); }
    // Replaces the focused field's text by typing.
    void retype(const std::string& typed) {
        ctl.selectAll(ctl.focus());
        ctl.press(plat::vk::Back, '\b');
        ctl.type(typed);
    }
};

TEST_F(SettingsTest, LayoutAsDesigned) {
    EXPECT_EQ(form->Caption(), "Blinkora settings");
    EXPECT_EQ(form->BorderStyle(), vcl::bsSingle);
    // The client area is 169 x 250 inside the simulated 3 + 19 pixel frame.
    EXPECT_EQ(form->Width(), 175);
    EXPECT_EQ(form->Height(), 275);
    const auto params = win.find(form->Handle())->params;
    EXPECT_EQ(params.kind, plat::WindowKind::Dialog);

    struct Expected {
        const vcl::TWinControl* control;
        plat::Rect window;
        const char* text;
        const char* font;
    };
    // What is typed may be in any script: the fields take the bitmap font's
    // TrueType design, which the system links to other scripts' fonts.
    const char* const typed = "Microsoft Sans Serif";
    const Expected controls[] = {
        {form->Edit1, {8, 24, 153, 21}, "", typed},
        {form->SpinEdit1, {64, 80, 50, 22}, "1", typed},
        {form->SpinEdit2, {64, 104, 50, 22}, "1", typed},
        {form->CheckBox1, {8, 128, 161, 17}, "Start when Windows starts", "MS Sans Serif"},
        {form->Button3, {104, 48, 25, 25}, "FG", "MS Sans Serif"},
        {form->Button4, {136, 48, 25, 25}, "BG", "MS Sans Serif"},
        {form->Button2, {8, 224, 73, 25}, "&Cancel", "MS Sans Serif"},
        {form->Button1, {88, 224, 73, 25}, "&OK", "MS Sans Serif"},
    };
    for (const Expected& e : controls) {
        const plat::sim::SimWindow* w = win.find(e.control->Handle());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->params.owner, form->Handle());
        EXPECT_EQ(w->params.bounds, e.window) << e.text;
        EXPECT_EQ(ctl.find(e.control->Handle())->font,
                  (plat::Font{e.font, -11, plat::DefaultCharset}))
            << e.text;
    }
    EXPECT_EQ(form->Panel1->BoundsRect(), (plat::Rect{8, 48, 89, 25}));
    EXPECT_EQ(form->Panel1->Caption, "Window colors");
    EXPECT_EQ(form->Bevel1->BoundsRect(), (plat::Rect{4, 149, 161, 68}));
    EXPECT_EQ(form->Label1->BoundsRect(), (plat::Rect{8, 8, 120, 13})); // auto: 12 chars
    EXPECT_EQ(form->Label2->Alignment, vcl::taRight);
    EXPECT_EQ(form->Label4->Caption(), "Blinkora 1.2 was written by");
    EXPECT_EQ(form->Label4->Alignment, vcl::taCenter);
}

TEST_F(SettingsTest, OpensCentredWithTheTextSelectedAndTabsInDesignedOrder) {
    MainForm->Label1->SetCaption("Look away");
    form->Free();
    vcl::CreateForm(MainForm, form);
    std::vector<const vcl::TWinControl*> order;
    auto note = [&] { order.push_back(vcl::FindControl(ctl.focus())); };
    Steps steps{[&] {
        EXPECT_EQ(form->Left(), (1024 - 175) / 2);
        EXPECT_EQ(form->Top(), (768 - 275) / 2);
        EXPECT_TRUE(win.isWindowVisible(form->Handle()));
        EXPECT_TRUE(focused(form->Edit1));
        EXPECT_EQ(ctl.selection(form->Edit1->Handle()), "Look away");
    }};
    for (int i = 0; i < 8; ++i)
        steps.insert(steps.end(), {[&] { ctl.press(plat::vk::Tab); }, note});
    steps.insert(steps.end(),
                 {[&] { ctl.heldKeys.insert(plat::vk::Shift); }, [&] { ctl.press(plat::vk::Tab); },
                  note, [&] { ctl.heldKeys.clear(); }});
    run(steps);
    EXPECT_EQ(order,
              (std::vector<const vcl::TWinControl*>{form->SpinEdit1, form->SpinEdit2, form->Button1,
                                                    form->Button2, form->CheckBox1, form->Button3,
                                                    form->Button4, form->Edit1, form->Button4}));
}

TEST_F(SettingsTest, FilledFromTheMainFormWithSpinValuesBroughtIntoBounds) {
    run({[&] { ctl.click(form->CheckBox1->Handle()); }, [&] { ctl.pressAlt('o'); }});
    MainForm->Label1->SetCaption("A text longer than thirty characters, whole");
    MainForm->SetInterval(reminder::Minutes{0});
    MainForm->SetShowTime(reminder::Tenths{40000});
    MainForm->SetColor(0x123456);
    MainForm->Label1->Font.Color = 0x654321;
    form->Free();
    vcl::CreateForm(MainForm, form);
    EXPECT_EQ(text(form->Edit1), "A text longer than thirty characters, whole");
    EXPECT_EQ(text(form->SpinEdit1), "1");
    EXPECT_EQ(text(form->SpinEdit2), "32767");
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_EQ(form->Panel1->Color, 0x123456u);
    EXPECT_EQ(form->Panel1->Font.Color, 0x654321u);

    // OK applies what is shown; the long text comes back unchanged.
    run({[&] { ctl.pressAlt('o'); }});
    EXPECT_EQ(MainForm->Label1->Caption(), "A text longer than thirty characters, whole");
    EXPECT_EQ(MainForm->Interval().count(), 1);
    EXPECT_EQ(MainForm->ShowTime().count(), 32767);
    EXPECT_EQ(MainForm->Color(), 0x123456u);
    EXPECT_EQ(MainForm->Label1->Color(), 0x123456u);
    EXPECT_EQ(MainForm->Label1->Font.Color, 0x654321u);
}

TEST_F(SettingsTest, OkCopiesTheEditedSettingsAndCloses) {
    const int result = run({
        [&] { ctl.type("Blink now"); },
        [&] { ctl.press(plat::vk::Tab); },
        [&] { retype("7"); },
        [&] { ctl.press(plat::vk::Tab); },
        [&] { retype("35"); },
        [&] { ctl.click(form->CheckBox1->Handle()); },
        [&] { EXPECT_TRUE(form->CheckBox1->Checked()); },
        [&] { ctl.click(form->Button1->Handle()); },
    });
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(result, vcl::mrCancel); // every way of closing gives cancel
    EXPECT_FALSE(win.isWindowVisible(form->Handle()));
    EXPECT_EQ(MainForm->Label1->Caption(), "Blink now");
    EXPECT_EQ(MainForm->Interval().count(), 7);
    EXPECT_EQ(MainForm->ShowTime().count(), 35);
    EXPECT_TRUE(MainForm->AutoStart());
    EXPECT_EQ(MainForm->Timer1->Interval(), 7u * 60000u);
    EXPECT_FALSE(MainForm->Timer1->Enabled());
    EXPECT_TRUE(reports().empty());
}

TEST_F(SettingsTest, OkWritesTheRunEntryAtOnceAndOnlyOnAChange) {
    auto entry = [&] { return sim.reg.get(plat::reg::LocalMachine, store::RunKey, "Blinkora"); };
    run({[&] { ctl.click(form->CheckBox1->Handle()); }, [&] { ctl.pressAlt('o'); }});
    EXPECT_EQ(entry(), plat::sim::Sz("\"C:\\Program Files\\Blinkora\\Blinkora.exe\""));

    // OK with the box as applied touches no key.
    form->Free();
    vcl::CreateForm(MainForm, form);
    const std::size_t calls = sim.reg.calls();
    run({[&] { ctl.pressAlt('o'); }});
    EXPECT_EQ(sim.reg.calls(), calls);
    EXPECT_TRUE(MainForm->AutoStart());
}

TEST_F(SettingsTest, AnUnwritableRunKeyIsReportedAndLeavesTheDialogOpen) {
    sim.reg.restrict(plat::reg::LocalMachine, store::RunKey, plat::sim::KeyAccess::ReadOnly);
    MainForm->Timer1->SetInterval(5);
    run({[&] { ctl.type("Rest"); }, [&] { focus(form->SpinEdit1); }, [&] { retype("9"); },
         [&] { ctl.click(form->CheckBox1->Handle()); }, [&] { ctl.click(form->Button1->Handle()); },
         [&] {
             EXPECT_EQ(reports(), (std::vector<std::string>{"Failed to set data for 'Blinkora'"}));
             EXPECT_TRUE(win.isWindowVisible(form->Handle()));
             // The steps before the failed one are done, the later ones not.
             EXPECT_EQ(MainForm->Label1->Caption(), "Rest");
             EXPECT_EQ(MainForm->Interval().count(), 9);
             EXPECT_FALSE(MainForm->AutoStart());
             EXPECT_EQ(MainForm->Timer1->Interval(), 5u);
             EXPECT_TRUE(focused(form->Button1));
         },
         // Clearing the box and confirming closes without a report.
         [&] { ctl.click(form->CheckBox1->Handle()); }, [&] { ctl.pressAlt('o'); }});
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(MainForm->Timer1->Interval(), 9u * 60000u);
}

// Turned on by an administrator, cleared by a user who may only read the
// machine-wide key: an entry that stays is reported, the dialog stays open
// and the option on; with no entry to remove there is nothing to report.
TEST_F(SettingsTest, ClearingTheBoxReportsAnEntryThatCannotBeRemoved) {
    using plat::sim::SimRegistry;
    const auto machine = plat::reg::LocalMachine;
    const struct {
        const char* what;
        std::function<void(SimRegistry&)> before;
        std::vector<std::string> reports;
    } cases[] = {
        {"entry there", [](SimRegistry&) {}, {"Failed to delete value 'Blinkora'"}},
        {"no Run key", [&](SimRegistry& r) { r.deleteKey(machine, store::RunKey); }, {}},
        {"Run key without the entry",
         [&](SimRegistry& r) {
             r.deleteKey(machine, store::RunKey);
             r.put(machine, store::RunKey, "Other", {plat::reg::Sz, {'x', 0}});
         },
         {}},
    };
    auto reopen = [&] {
        form->Free();
        vcl::CreateForm(MainForm, form);
    };
    auto untick = [&] { ctl.click(form->CheckBox1->Handle()); };
    auto ok = [&] { ctl.pressAlt('o'); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.reg.restrict(machine, store::RunKey, plat::sim::KeyAccess::Full);
        if (!MainForm->AutoStart()) {
            reopen();
            run({untick, ok});
        }
        ASSERT_TRUE(MainForm->AutoStart());
        c.before(sim.reg);
        sim.reg.restrict(machine, store::RunKey, plat::sim::KeyAccess::ReadOnly);
        const auto entry = sim.reg.get(machine, store::RunKey, "Blinkora");
        const std::size_t before = reports().size();

        reopen();
        const bool refused = !c.reports.empty();
        if (refused)
            run({untick, ok,
                 [&] {
                     EXPECT_TRUE(win.isWindowVisible(form->Handle()));
                     EXPECT_TRUE(MainForm->AutoStart());
                 },
                 [&] { ctl.press(plat::vk::Escape); }});
        else
            run({untick, ok});
        EXPECT_FALSE(app.Terminated());
        const std::vector<std::string> all = reports();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.reports);
        EXPECT_EQ(MainForm->AutoStart(), refused);
        EXPECT_EQ(sim.reg.get(machine, store::RunKey, "Blinkora"), entry);
    }
}

TEST_F(SettingsTest, EveryOtherWayOfClosingCopiesNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Cancel clicked", [&] { ctl.click(form->Button2->Handle()); }},
        {"Escape", [&] { ctl.press(plat::vk::Escape); }},
        {"Alt+C", [&] { ctl.pressAlt('C'); }},
        {"close box", [&] { win.postMessage(form->Handle(), plat::msg::Close, 0, 0); }},
    };
    for (const auto& [name, close] : ways) {
        form->Free();
        vcl::CreateForm(MainForm, form);
        run({[&] { ctl.type("Changed"); }, [&] { ctl.click(form->CheckBox1->Handle()); },
             [&] { focus(form->SpinEdit1); }, [&] { retype("9"); }, close});
        EXPECT_FALSE(app.Terminated()) << name << " left the dialog open";
        EXPECT_EQ(MainForm->Label1->Caption(), "Blinkora!") << name;
        EXPECT_EQ(MainForm->Interval().count(), 3) << name;
        EXPECT_FALSE(MainForm->AutoStart()) << name;
    }
}

struct TypedCase {
    const char* name;
    std::function<void(plat::sim::SimControls&)> enter;
    const char* afterLeaving;
    std::int32_t onOk;
};

TEST_F(SettingsTest, SpinFieldsClampWhatIsTypedOnlyWhenLeft) {
    const std::vector<TypedCase> cases{
        {"99999", [](auto& c) { c.type("99999"); }, "32767", 32767},
        {"0", [](auto& c) { c.type("0"); }, "1", 1},
        {"-5", [](auto& c) { c.type("-5"); }, "1", 1},
        {"empty", [](auto&) {}, "", 1},
        {"pasted words", [](auto& c) { c.paste("ten"); }, "ten", 1},
        {"beyond 32 bits", [](auto& c) { c.type("99999999999"); }, "99999999999", 1},
        {"decimal", [](auto& c) { c.type("2.5"); }, "2.5", 1},
        {"letters refused", [](auto& c) { c.type("1x2"); }, "12", 12},
    };
    for (const TypedCase& tc : cases) {
        form->Free();
        vcl::CreateForm(MainForm, form);
        run({[&] { focus(form->SpinEdit1); },
             [&] {
                 ctl.selectAll(ctl.focus());
                 ctl.press(plat::vk::Back, '\b');
                 tc.enter(ctl);
             },
             [&] { EXPECT_EQ(form->SpinEdit1->Value() == 99999, std::string(tc.name) == "99999"); },
             [&] { ctl.press(plat::vk::Tab); },
             [&] { EXPECT_EQ(text(form->SpinEdit1), tc.afterLeaving) << tc.name; },
             [&] { ctl.pressAlt('o'); }});
        EXPECT_EQ(MainForm->Interval().count(), tc.onOk) << tc.name;
    }
}

TEST_F(SettingsTest, TypingFilterRefusesOtherCharactersAndEnterWithABeep) {
    ctl.separator = ',';
    run({[&] { focus(form->SpinEdit2); }, [&] { retype("+-,.a7"); },
         [&] {
             EXPECT_EQ(text(form->SpinEdit2), "+-,7");
             EXPECT_EQ(ctl.beeps, 2);
         },
         [&] { ctl.press(plat::vk::Return, '\r'); },
         [&] {
             EXPECT_EQ(ctl.beeps, 3);
             EXPECT_TRUE(win.isWindowVisible(form->Handle()));
         },
         // Enter in the text field does not confirm either.
         [&] { focus(form->Edit1); }, [&] { ctl.press(plat::vk::Return, '\r'); },
         [&] { EXPECT_TRUE(win.isWindowVisible(form->Handle())); },
         // Enter presses the button that has the focus.
         [&] { focus(form->Button1); }, [&] { ctl.press(plat::vk::Return, '\r'); }});
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(MainForm->ShowTime().count(), 1); // "+-,7" is no whole number
}

TEST_F(SettingsTest, AltOInsideASpinFieldClampsBeforeCopying) {
    run({[&] { focus(form->SpinEdit1); }, [&] { retype("99999"); },
         [&] { ctl.press(plat::vk::Tab); }, [&] { retype("-3"); },
         [&] {
             EXPECT_EQ(form->SpinEdit2->Value(), -3);
             ctl.pressAlt('O');
         }});
    EXPECT_EQ(MainForm->Interval().count(), 32767);
    EXPECT_EQ(MainForm->ShowTime().count(), 1);
    EXPECT_EQ(MainForm->Timer1->Interval(), 1966020000u);
    EXPECT_TRUE(reports().empty());
}

TEST_F(SettingsTest, ArrowKeysAndSpinButtonsStepWithinBounds) {
    plat::WindowId buttons = 0;
    // The spin button sits at the field's right edge.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<vcl::TSpinButton*>(form->Components(i));
            b && b->Left() == 64 + 65 - 15 && b->Top() == 80)
            buttons = b->Handle();
    ASSERT_NE(buttons, 0u);
    ASSERT_EQ(win.find(buttons)->params.bounds, (plat::Rect{114, 80, 15, 22}));
    const plat::Point up{7, 3}, down{7, 18};
    run({[&] { focus(form->SpinEdit1); }, [&] { retype("1"); }, [&] { ctl.press(plat::vk::Up); },
         [&] { EXPECT_EQ(text(form->SpinEdit1), "2"); }, [&] { ctl.press(plat::vk::Down); },
         [&] { ctl.press(plat::vk::Down); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "1"); },
         // Held: a step at once, one after 400 ms, then one every 100 ms.
         [&] { ctl.mouseDown(buttons, up); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "2"); },
         [&] { win.advance(399); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "2"); },
         [&] { win.advance(1); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "3"); },
         [&] { win.advance(300); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "6"); },
         [&] { ctl.mouseUp(buttons, up); }, [&] { win.advance(1000); },
         [&] {
             EXPECT_EQ(text(form->SpinEdit1), "6");
             EXPECT_EQ(ctl.capture(), 0u);
         },
         [&] { ctl.click(buttons); }, // the lower half
         [&] { EXPECT_EQ(text(form->SpinEdit1), "5"); }, [&] { retype("32767"); },
         [&] { ctl.mouseDown(buttons, up); }, [&] { ctl.mouseUp(buttons, up); },
         [&] { EXPECT_EQ(text(form->SpinEdit1), "32767"); }, [&] { ctl.mouseDown(buttons, down); },
         [&] { ctl.mouseUp(buttons, down); }, [&] { EXPECT_EQ(text(form->SpinEdit1), "32766"); }});
}

std::string Repeated(const std::string& character, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += character;
    return text;
}

// The limit counts characters as a wide edit field does: UTF-16 units, so
// a character beyond 16 bits counts twice.
TEST_F(SettingsTest, TextFieldTakesAtMostThirtyTypedCharacters) {
    const struct {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"ASCII", std::string(35, 'x'), std::string(30, 'x')},
        {"Chinese", Repeated("休", 31), Repeated("休", 30)},
        {"beyond 16 bits", Repeated("👀", 16), Repeated("👀", 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->Free();
        vcl::CreateForm(MainForm, form);
        run({[&] { ctl.type(c.typed); }, [&] { EXPECT_EQ(text(form->Edit1), c.kept); },
             [&] { ctl.paste("yyy"); }, [&] { EXPECT_EQ(text(form->Edit1), c.kept); },
             [&] { ctl.pressAlt('o'); }});
        EXPECT_EQ(MainForm->Label1->Caption(), c.kept);
    }
}

// A text longer than the field's limit, stored by other means, is shown
// whole and kept.
TEST_F(SettingsTest, ALongerStoredTextIsShownWholeAndKept) {
    const std::string stored = Repeated("Отдохни ", 5);
    MainForm->Label1->SetCaption(stored);
    form->Free();
    vcl::CreateForm(MainForm, form);
    run({[&] { EXPECT_EQ(text(form->Edit1), stored); }, [&] { ctl.pressAlt('o'); }});
    EXPECT_EQ(MainForm->Label1->Caption(), stored);
}

// Typed characters are UTF-16 units: the text takes them as typed; one
// beyond ASCII is no digit, nor an access key, though its low byte may read
// as one.
TEST_F(SettingsTest, CharactersBeyondAsciiAreTextButNeitherDigitsNorAccessKeys) {
    run({[&] { ctl.type("Ωμέγα Привет"); }, [&] { focus(form->SpinEdit1); }, [&] { retype("1"); },
         [&] { ctl.type("\u0131\u0661"); }, // dotless i (0x31 below), Arabic-Indic one
         [&] {
             EXPECT_EQ(text(form->SpinEdit1), "1");
             EXPECT_EQ(ctl.beeps, 2);
         },
         [&] { focus(form->Button2); },
         [&] { ctl.type("\u014F"); }, // o with breve: 0x4F below, 'O' of "&OK"
         [&] { EXPECT_TRUE(win.isWindowVisible(form->Handle())); }, [&] { ctl.pressAlt('o'); }});
    EXPECT_EQ(MainForm->Interval().count(), 1);
    EXPECT_EQ(MainForm->Label1->Caption(), "Ωμέγα Привет");
}

TEST_F(SettingsTest, ColourPickerConfirmedOrCancelledChangesOnlyThePreview) {
    std::vector<bool> dialogEnabled;
    dlg.onChooseColor = [&](plat::sim::ColorRequest& request) -> std::optional<plat::Rgb> {
        dialogEnabled.push_back(win.isWindowEnabled(form->Handle()));
        if (dlg.colorRequests.size() == 1) {
            request.custom[0] = 0x00ABCDEF; // a custom colour defined
            return request.colour;          // confirmed unchanged
        }
        if (dlg.colorRequests.size() == 2)
            return 0x0000FF00;
        return std::nullopt;
    };
    run({[&] { ctl.click(form->Button4->Handle()); }, // BG: button face, as RGB
         [&] { ctl.click(form->Button3->Handle()); }, // FG: green
         [&] { ctl.click(form->Button4->Handle()); }, // BG again, cancelled
         [&] {
             EXPECT_EQ(form->Panel1->Color, 0x00F0F0F0u);
             EXPECT_EQ(form->Panel1->Font.Color, 0x0000FF00u);
             EXPECT_TRUE(win.isWindowEnabled(form->Handle()));
             EXPECT_TRUE(focused(form->Button4));
             EXPECT_EQ(MainForm->Color(), vcl::clBtnFace); // only OK copies
         },
         [&] { ctl.pressAlt('o'); }});
    ASSERT_EQ(dlg.colorRequests.size(), 3u);
    EXPECT_EQ(dialogEnabled, (std::vector<bool>{false, false, false}));
    const auto& first = dlg.colorRequests[0];
    EXPECT_EQ(first.owner, app.Handle());
    EXPECT_TRUE(first.fullOpen);
    EXPECT_EQ(first.colour, 0x00F0F0F0u); // clBtnFace turned into RGB
    EXPECT_EQ(first.custom[0], 0x00FFFFFFu);
    EXPECT_EQ(dlg.colorRequests[1].colour, 0x000000FFu); // red text
    EXPECT_EQ(dlg.colorRequests[1].custom[0], 0x00ABCDEFu);
    EXPECT_EQ(dlg.colorRequests[2].colour, 0x00F0F0F0u);
    EXPECT_EQ(MainForm->Color(), 0x00F0F0F0u);
    EXPECT_EQ(MainForm->Label1->Color(), 0x00F0F0F0u);
    EXPECT_EQ(MainForm->Label1->Font.Color, 0x0000FF00u);

    // A new dialog starts with empty custom colours.
    form->Free();
    vcl::CreateForm(MainForm, form);
    dlg.onChooseColor = nullptr;
    form->Button3->Click();
    EXPECT_EQ(dlg.colorRequests.back().custom[0], 0x00FFFFFFu);
}

TEST_F(SettingsTest, ModalRunDisablesTheOtherShownWindowsAndReleaseDestroysLater) {
    MainForm->SetEnabled(true);
    MainForm->Show();
    run({[&] { EXPECT_FALSE(win.isWindowEnabled(MainForm->Handle())); },
         [&] { EXPECT_TRUE(win.isWindowEnabled(form->Handle())); }});
    EXPECT_TRUE(win.isWindowEnabled(MainForm->Handle()));

    const plat::WindowId window = form->Handle();
    const int components = MainForm->ComponentCount();
    form->Release();
    EXPECT_TRUE(win.windowExists(window));
    win.pump();
    EXPECT_FALSE(win.windowExists(window));
    EXPECT_EQ(MainForm->ComponentCount(), components - 1);
}

} // namespace
