// The whole program on the simulated platform through many reminder cycles,
// with a scripted user opening the settings dialog (confirmed, cancelled,
// colours picked), suspending and resuming, and meeting error reports in
// between. What the program holds (windows, timers, registry handles, tray
// icons, components, forms, heap blocks) must be the same at the start of
// every cycle as at the start of the first full one, and nothing may be left
// at the end. Run natively under the sanitizers and, built plain, under
// Valgrind.
//
// Usage: sim_soak [cycles]
#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// From the sanitizer's runtime (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using plat::sim::KeyAccess;

std::size_t HeapInUse() {
#ifdef SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int CountComponents(const vcl::TComponent& component) {
    int count = 1;
    for (int i = 0; i < component.ComponentCount(); ++i)
        count += CountComponents(*component.Components(i));
    return count;
}

// What the running program holds at one moment.
struct Footprint {
    std::size_t windows, timers, regHandles, icons, forms;
    int components;
    bool operator==(const Footprint&) const = default;
};

void Print(const char* label, const Footprint& f) {
    std::printf("%s: %zu windows, %zu timers, %zu registry handles, %zu icons, %zu forms, "
                "%d components\n",
                label, f.windows, f.timers, f.regHandles, f.icons, f.forms, f.components);
}

// The events played in the hidden phase of each cycle, in turn.
enum class Event {
    MenuDismissed,
    SettingsCancelled,
    SettingsConfirmed,
    SuspendAndResume,
    SettingsConfirmedAgain,
    RunKeyUnwritable,
    NoTimersLeft,
    Count
};

class Soak {
  public:
    Soak(plat::sim::SimPlatform& sim, int cycles) : sim_(sim), cycles_(cycles) {}

    void Start() {
        // Messages boxes and colour choices answer at once; the clock stays.
        win_.then([this] { CycleBegins(0); });
    }

    // Checks made once the program has ended.
    void Finish(const std::string& lastText) {
        Check(win_.windowCount() == 0, "windows left at the end");
        Check(win_.timerCount() == 0, "timers left at the end");
        Check(sim_.reg.openHandles() == 0, "registry handles left at the end");
        Check(sim_.tray.icons().empty(), "tray icon left at the end");
        const auto text = sim_.reg.get(plat::reg::CurrentUser, store::SettingsKey, "Text");
        Check(text && *text == plat::sim::Sz(lastText), "the last text was not saved");
        Check(completed_ == cycles_, "not every cycle ran");
        std::printf("%d cycles, %d error reports, %zu heap bytes in use halfway\n", completed_,
                    reports_, heapHalfway_);
    }

    int Failures() const { return failures_; }

  private:
    void Check(bool ok, const std::string& what) {
        if (ok)
            return;
        ++failures_;
        std::printf("cycle %d: %s\n", cycle_, what.c_str());
    }

    Footprint Measure() const {
        return {win_.windowCount(),
                win_.timerCount(),
                sim_.reg.openHandles(),
                sim_.tray.icons().size(),
                vcl::Application->Forms.size(),
                CountComponents(*vcl::Application)};
    }

    bool PopupShown() const {
        return MainForm->Visible() && win_.isWindowVisible(MainForm->Handle());
    }

    // A pop-up has just come: the start of cycle n.
    void CycleBegins(int n) {
        cycle_ = n;
        Check(PopupShown() && MainForm->Showing(), "no pop-up at the start of the cycle");
        Check(SettingsForm == nullptr, "a settings dialog is left");
        Check(win_.messageBoxes.empty(),
              "an unexpected error report: " +
                  (win_.messageBoxes.empty() ? std::string() : win_.messageBoxes.front().text));
        ForgetRecordedCalls();

        const Footprint now = Measure();
        const std::size_t heap = HeapInUse();
        // Cycle 0 starts with the first pop-up.
        if (n == 1) {
            baseline_ = now;
            Print("after the first cycle", now);
        } else if (n > 1 && !(now == baseline_)) {
            Print("after the first cycle", baseline_);
            Print("now", now);
            Check(false, "the program holds more or less than after the first cycle");
        }
        // Heap in use, at the same point of the rotation of events, halfway
        // and at the end: the first half lets containers (the simulation's
        // queues among them) reach their largest size.
        const int rotation = static_cast<int>(Event::Count);
        const int halfway = cycles_ / 2 / rotation * rotation, last = cycles_ / rotation * rotation;
        if (n == halfway)
            heapHalfway_ = heap;
        else if (n == last && last > halfway)
            Check(heap == heapHalfway_, "heap in use " + std::to_string(heap) + " bytes, halfway " +
                                            std::to_string(heapHalfway_));
        if (n == cycles_ || failures_ > 10) {
            Choose('q');
            return;
        }
        win_.thenWait(MainForm->Timer1->Interval());
        win_.then([this] { Hidden(); });
    }

    void Hidden() {
        Check(!PopupShown() && !MainForm->Showing(), "the pop-up did not hide");
        Check(MainForm->Timer1->Interval() ==
                  static_cast<std::uint32_t>(MainForm->Interval().count()) * 60000u,
              "the hidden phase has the wrong length");
        win_.thenWait(1000);
        switch (static_cast<Event>(cycle_ % static_cast<int>(Event::Count))) {
        case Event::MenuDismissed:
            Choose('x');
            return RestOfHiddenPhase(1000);
        case Event::SettingsCancelled:
            return Settings({[this] { sim_.ctl.type("Not kept"); },
                             [this] { PickColour(SettingsForm->Button3, 0x0000FF); },
                             [this] { sim_.ctl.press(plat::vk::Escape); }});
        case Event::SettingsConfirmed:
            return SettingsConfirmed();
        case Event::SuspendAndResume:
            return SuspendAndResume();
        case Event::SettingsConfirmedAgain:
            text_ = DefaultText;
            return Settings(
                {[this] { sim_.ctl.type(text_); },
                 // the Run entry goes
                 [this] { sim_.ctl.click(SettingsForm->CheckBox1->Handle()); },
                 [this] { sim_.ctl.pressAlt('o'); }},
                [this] { Check(!MainForm->AutoStart() && !RunEntry(), "the Run entry stayed"); });
        case Event::RunKeyUnwritable:
            return RunKeyUnwritable();
        case Event::NoTimersLeft:
            return NoTimersLeft();
        case Event::Count:
            break;
        }
    }

    void RestOfHiddenPhase(std::uint32_t spent) {
        win_.thenWait(MainForm->Timer1->Interval() - spent);
        NextCycle();
    }

    void NextCycle() {
        win_.then([this] {
            ++completed_;
            CycleBegins(cycle_ + 1);
        });
    }

    // Settings from the tray menu: the steps play inside the dialog, whose
    // closing previews the pop-up and so begins the next cycle; afterwards
    // runs before that.
    using Steps = std::vector<std::function<void()>>;
    void Settings(
        const Steps& inDialog, std::function<void()> afterwards = [] {}) {
        Choose('s');
        win_.then([this] {
            Check(SettingsForm && win_.isWindowVisible(SettingsForm->Handle()),
                  "the settings dialog did not open");
        });
        for (const auto& step : inDialog)
            win_.then([step] {
                if (SettingsForm)
                    step();
            });
        win_.then(std::move(afterwards));
        NextCycle();
    }

    void SettingsConfirmed() {
        const int round = cycle_ / static_cast<int>(Event::Count);
        // Every other round in other scripts, one character beyond 16 bits.
        text_ = (round % 2 != 0 ? "Отдохни, 休息 👀 " : "Rest your eyes ") +
                std::to_string(round % 1000);
        const std::int32_t interval = 1 + round % 5, showTime = 5 + round % 30;
        const plat::Rgb fg = 0x010101u * static_cast<plat::Rgb>(round % 200);
        const plat::Rgb bg = 0x00FFFFFFu - fg;
        Settings(
            {[this] { sim_.ctl.type(text_); }, [=, this] { PickColour(SettingsForm->Button3, fg); },
             [=, this] { PickColour(SettingsForm->Button4, bg); },
             [=, this] { Retype(SettingsForm->SpinEdit1, interval); },
             [=, this] { Retype(SettingsForm->SpinEdit2, showTime); },
             // the Run entry comes
             [this] { sim_.ctl.click(SettingsForm->CheckBox1->Handle()); },
             [this] { sim_.ctl.pressAlt('o'); }},
            [=, this] {
                Check(MainForm->Label1->Caption() == text_ && MainForm->Label1->Font.Color == fg &&
                          MainForm->Color() == bg && MainForm->Interval().count() == interval &&
                          MainForm->ShowTime().count() == showTime && MainForm->AutoStart() &&
                          RunEntry(),
                      "OK did not apply the settings");
                Check(MainForm->Timer1->Interval() == static_cast<std::uint32_t>(showTime) * 100u,
                      "the preview is not one show time long");
            });
    }

    void SuspendAndResume() {
        Choose('u');
        win_.thenWait(10 * std::uint64_t{MainForm->Timer1->Interval()});
        win_.then([this] {
            Check(!PopupShown() && MainForm->Suspend1->Checked, "the suspension did not hold");
        });
        Choose('u');
        win_.then([this] { Check(!MainForm->Suspend1->Checked, "the mark stayed"); });
        // A full hidden phase counted from the resume.
        RestOfHiddenPhase(0);
    }

    void RunKeyUnwritable() {
        sim_.reg.restrict(plat::reg::LocalMachine, store::RunKey, KeyAccess::ReadOnly);
        Settings({[this] { sim_.ctl.click(SettingsForm->CheckBox1->Handle()); },
                  [this] { sim_.ctl.pressAlt('o'); },
                  [this] {
                      ExpectReport("Failed to set data for 'Blinkora'");
                      Check(win_.isWindowVisible(SettingsForm->Handle()),
                            "the failed OK closed the dialog");
                  },
                  [this] { sim_.ctl.press(plat::vk::Escape); }},
                 [this] {
                     Check(!MainForm->AutoStart() && !RunEntry(),
                           "the unwritten choice was recorded");
                     sim_.reg.restrict(plat::reg::LocalMachine, store::RunKey, KeyAccess::Full);
                 });
    }

    void NoTimersLeft() {
        win_.then([this] { win_.noTimersLeft = true; });
        Choose('u');
        Choose('u'); // the resume finds no timer
        win_.then([this] {
            ExpectReport("Not enough timers available.");
            win_.noTimersLeft = false;
        });
        Choose('u');
        Choose('u');
        RestOfHiddenPhase(0);
    }

    bool RunEntry() const {
        return sim_.reg.get(plat::reg::LocalMachine, store::RunKey, "Blinkora").has_value();
    }

    void ExpectReport(const std::string& text) {
        Check(win_.messageBoxes.size() == 1 && win_.messageBoxes[0].text == text &&
                  win_.messageBoxes[0].caption == "Blinkora",
              "expected the single report \"" + text + "\"");
        reports_ += static_cast<int>(win_.messageBoxes.size());
        win_.messageBoxes.clear();
    }

    // The user right-clicks the icon and presses key in the menu.
    void Choose(char key) {
        win_.then([this, key] {
            sim_.tray.onPopupMenu = [key](const plat::sim::PopupMenuCall& call) {
                return plat::sim::AccessKeyCommand(call, key);
            };
            sim_.tray.mouse(sim_.tray.icons().begin()->first.first, plat::msg::RButtonUp);
        });
    }

    // A colour button clicked; the picker confirms colour and a custom colour.
    void PickColour(vcl::TButton* button, plat::Rgb colour) {
        sim_.dlg.onChooseColor = [colour](plat::sim::ColorRequest& request) {
            request.custom[0] = colour;
            return std::optional<plat::Rgb>(colour);
        };
        sim_.ctl.click(button->Handle());
    }

    void Retype(vcl::TSpinEdit* field, std::int32_t value) {
        field->SetFocus();
        sim_.ctl.selectAll(sim_.ctl.focus());
        sim_.ctl.type(std::to_string(value));
    }

    // The test's own records of calls would grow without end.
    void ForgetRecordedCalls() {
        sim_.tray.calls.clear();
        sim_.tray.menus.clear();
        sim_.dlg.colorRequests.clear();
        sim_.user.alerts.clear();
    }

  public:
    static constexpr const char* DefaultText = "Blinkora!";
    const std::string& LastText() const { return text_; }

  private:
    plat::sim::SimPlatform& sim_;
    plat::sim::SimWindows& win_ = sim_.win;
    const int cycles_;
    int cycle_ = 0;
    int completed_ = 0;
    int failures_ = 0;
    int reports_ = 0;
    std::string text_ = DefaultText;
    Footprint baseline_{};
    std::size_t heapHalfway_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (cycles <= static_cast<int>(Event::Count)) {
        std::fprintf(stderr, "usage: sim_soak [cycles > %d]\n", static_cast<int>(Event::Count));
        return 2;
    }
    plat::sim::SimPlatform sim;
    Soak soak(sim, cycles);
    {
        vcl::TApplication app;
        soak.Start();
        Blinkora();
    } // the program's end: settings saved, everything destroyed
    soak.Finish(soak.LastText());
    std::printf(soak.Failures() ? "FAILED\n" : "passed\n");
    return soak.Failures() ? 1 : 0;
}
