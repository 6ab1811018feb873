// The reminder cycle's transitions, one (state, event) at a time: where the
// cycle goes and what the main form is told to do.
#include "reminder/Cycle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace reminder {

// Failures name what differs.
void PrintTo(const CycleState& s, std::ostream* os) {
    *os << "{showing " << s.Showing << ", suspended " << s.Suspended << ", counting " << s.Counting
        << ", held " << s.Held << ", rest paused " << s.RestPaused << ", rest in force "
        << s.RestInForce << "}";
}
void PrintTo(const CycleStep& s, std::ostream* os) {
    PrintTo(s.Next, os);
    *os << " forget " << s.ForgetMoment << ", popup " << static_cast<int>(s.Popup) << ", length "
        << static_cast<int>(s.Length) << ", timer " << static_cast<int>(s.Timer);
}

} // namespace reminder

namespace {

using namespace reminder;

// The states a running program meets.
constexpr CycleState Hidden{false, false, true, false, false};
constexpr CycleState Shown{true, false, true, false, false};
constexpr CycleState Suspended{false, true, false, false, false};
constexpr CycleState PreviewWhileSuspended{true, true, true, false, false};
constexpr CycleState HeldReminder{false, false, false, true, false};
constexpr CycleState Resting{false, false, false, false, true};
constexpr CycleState DialogOpen{false, false, false, false, false};

CycleState With(CycleState s, bool CycleState::*flag, bool value) {
    s.*flag = value;
    return s;
}

struct Case {
    std::string name;
    CycleState state;
    CycleEvent event;
    Due due;
    CycleStep expected;
};

std::vector<Case> Cases() {
    using enum PopupChange;
    using P = PhaseLength;
    using T = TimerRun;
    const CycleState hiddenAfterPreview = With(Suspended, &CycleState::Counting, false);
    // A reason to rest holds: the user away, or outside the working hours.
    const auto inRest = [](CycleState s) { return With(s, &CycleState::RestInForce, true); };
    return {
        {"the show ends",
         Shown,
         CycleEvent::Tick,
         Due::Show,
         {Hidden, false, Hide, P::Hidden, T::Keep}},
        {"a preview while suspended ends and the timer stops",
         PreviewWhileSuspended,
         CycleEvent::Tick,
         Due::Show,
         {hiddenAfterPreview, false, Hide, P::Hidden, T::Off}},
        {"a reminder falls due",
         Hidden,
         CycleEvent::Tick,
         Due::Show,
         {Shown, false, Show, P::Shown, T::Keep}},
        {"a reminder skipped after no input", Hidden, CycleEvent::Tick, Due::Skip, {Hidden}},
        {"a reminder held",
         Hidden,
         CycleEvent::Tick,
         Due::Hold,
         {HeldReminder, false, None, P::Keep, T::Off}},
        {"the held reminder shows",
         HeldReminder,
         CycleEvent::HoldEnds,
         Due::Show,
         {Shown, false, Show, P::Shown, T::On}},
        {"Suspend while shown does nothing", Shown, CycleEvent::Suspend, Due::Show, {Shown}},
        {"Suspend drops a held reminder",
         HeldReminder,
         CycleEvent::Suspend,
         Due::Show,
         {Suspended, true, None, P::Keep, T::Off}},
        {"Suspend again resumes for a full interval",
         Suspended,
         CycleEvent::Suspend,
         Due::Show,
         {Hidden, true, None, P::Keep, T::On}},
        {"a timed suspension ends as Suspend would end it",
         Suspended,
         CycleEvent::SuspendEnds,
         Due::Show,
         {Hidden, true, None, P::Keep, T::On}},
        {"a timed suspension ends during the preview, which runs on",
         PreviewWhileSuspended,
         CycleEvent::SuspendEnds,
         Due::Show,
         {Shown}},
        {"a timed suspension that Suspend has ended already",
         Hidden,
         CycleEvent::SuspendEnds,
         Due::Show,
         {Hidden}},
        {"Suspend while resting",
         Resting,
         CycleEvent::Suspend,
         Due::Show,
         {Suspended, true, None, P::Keep, T::Off}},
        {"Settings stops the cycle",
         With(Hidden, &CycleState::RestPaused, true),
         CycleEvent::SettingsOpens,
         Due::Show,
         {DialogOpen, true, None, P::Keep, T::Off}},
        {"the preview is a fresh show",
         DialogOpen,
         CycleEvent::Preview,
         Due::Show,
         {Shown, true, Preview, P::Shown, T::Restart}},
        {"the preview keeps a suspension",
         Suspended,
         CycleEvent::Preview,
         Due::Show,
         {PreviewWhileSuspended, true, Preview, P::Shown, T::Restart}},
        {"the first show counted afresh",
         DialogOpen,
         CycleEvent::FreshShow,
         Due::Show,
         {Shown, false, None, P::Shown, T::Restart}},
        {"rest ends a show",
         Shown,
         CycleEvent::RestBegins,
         Due::Show,
         {Resting, true, Hide, P::Hidden, T::Off}},
        {"rest pauses a held reminder",
         HeldReminder,
         CycleEvent::RestBegins,
         Due::Show,
         {Resting, true, None, P::Keep, T::Off}},
        {"rest while suspended pauses nothing",
         Suspended,
         CycleEvent::RestBegins,
         Due::Show,
         {Suspended, true}},
        {"rest while the dialog is open pauses nothing",
         DialogOpen,
         CycleEvent::RestBegins,
         Due::Show,
         {DialogOpen, true}},
        {"back from rest: a full interval",
         Resting,
         CycleEvent::RestEnds,
         Due::Show,
         {Hidden, false, None, P::Keep, T::On}},
        {"back without a paused cycle", Suspended, CycleEvent::RestEnds, Due::Show, {Suspended}},
        {"a show that began before the rest ends into it",
         inRest(Shown),
         CycleEvent::Tick,
         Due::Show,
         {inRest(Resting), true, Hide, P::Hidden, T::Off}},
        {"no reminder falls due in a rest",
         inRest(Hidden),
         CycleEvent::Tick,
         Due::Show,
         {inRest(Resting), true, None, P::Keep, T::Off}},
        {"a preview while suspended ends as always in a rest",
         inRest(PreviewWhileSuspended),
         CycleEvent::Tick,
         Due::Show,
         {inRest(hiddenAfterPreview), false, Hide, P::Hidden, T::Off}},
        {"Suspend ended in a rest: paused till the rest ends",
         inRest(Suspended),
         CycleEvent::Suspend,
         Due::Show,
         {inRest(Resting), true, None, P::Keep, T::Off}},
        {"a timed suspension ends in a rest",
         inRest(Suspended),
         CycleEvent::SuspendEnds,
         Due::Show,
         {inRest(Resting), true, None, P::Keep, T::Off}},
    };
}

TEST(CycleStep, EachEventTakesTheCycleToItsNextState) {
    for (const Case& c : Cases())
        EXPECT_EQ(NextStep(c.state, c.event, c.due), c.expected) << c.name;
}

} // namespace
