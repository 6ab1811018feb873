#include "reminder/Cycle.h"

namespace reminder {

namespace {

// The show phase begins: shown, counted for the show time.
CycleStep ShowPhaseBegins(CycleState next, PopupChange popup, TimerRun timer) {
    next.Showing = true;
    return {next, false, popup, PhaseLength::Shown, timer};
}

// Hidden again, counted for the interval.
CycleStep HiddenPhaseBegins(CycleState next, TimerRun timer) {
    next.Showing = false;
    return {next, false, PopupChange::Hide, PhaseLength::Hidden, timer};
}

CycleStep AtTick(const CycleState& state, Due due) {
    if (state.Showing)
        // The preview after Settings ends a suspension only for its show time.
        return HiddenPhaseBegins(state, state.Suspended ? TimerRun::Off : TimerRun::Keep);
    switch (due) {
    case Due::Skip: // the repeating count is the fresh interval
        return {state};
    case Due::Hold: { // no tick while held
        CycleState next = state;
        next.Held = true;
        return {next, false, PopupChange::None, PhaseLength::Keep, TimerRun::Off};
    }
    case Due::Show:
        break;
    }
    return ShowPhaseBegins(state, PopupChange::Show, TimerRun::Keep);
}

CycleStep AtRestBegins(const CycleState& state) {
    // Suspended, or the dialog open: no cycle runs to pause.
    const bool running = (state.Counting && !state.Suspended) || state.Held;
    CycleState next = state;
    next.Held = false;
    if (!running)
        return {next, true};
    next.RestPaused = true;
    next.Counting = false;
    CycleStep step = state.Showing ? HiddenPhaseBegins(next, TimerRun::Off)
                                   : CycleStep{next, false, {}, {}, TimerRun::Off};
    step.ForgetMoment = true;
    return step;
}

} // namespace

CycleStep NextStep(const CycleState& state, CycleEvent event, Due due) {
    // Suspend, Settings and a preview take over from a held or resting cycle.
    CycleState taken = state;
    taken.Held = false;
    taken.RestPaused = false;
    switch (event) {
    case CycleEvent::Tick: {
        // A rest that began while no cycle ran (at start, while suspended,
        // during the dialog) pauses it now; a suspended preview ends as
        // always.
        if (state.RestInForce && !state.Suspended)
            return AtRestBegins(state);
        CycleStep step = AtTick(state, due);
        step.Next.Counting = step.Timer == TimerRun::Off ? false : state.Counting;
        return step;
    }
    case CycleEvent::Suspend: {
        if (state.Showing)
            return {state};
        taken.Suspended = !state.Suspended;
        // Resumed during a rest: paused until it ends.
        taken.RestPaused = !taken.Suspended && state.RestInForce;
        taken.Counting = !taken.Suspended && !taken.RestPaused;
        return {taken, true, PopupChange::None, PhaseLength::Keep,
                taken.Counting ? TimerRun::On : TimerRun::Off};
    }
    case CycleEvent::SuspendEnds:
        if (!state.Suspended)
            return {state};
        // A preview's show runs on, and the cycle counts on after it.
        if (state.Showing) {
            CycleState next = state;
            next.Suspended = false;
            return {next};
        }
        return NextStep(state, CycleEvent::Suspend);
    case CycleEvent::SettingsOpens:
        taken.Counting = false;
        return {taken, true, PopupChange::None, PhaseLength::Keep, TimerRun::Off};
    case CycleEvent::Preview: {
        taken.Counting = true;
        CycleStep step = ShowPhaseBegins(taken, PopupChange::Preview, TimerRun::Restart);
        step.ForgetMoment = true;
        return step;
    }
    case CycleEvent::FreshShow: {
        CycleState next = state;
        next.Counting = true;
        return ShowPhaseBegins(next, PopupChange::None, TimerRun::Restart);
    }
    case CycleEvent::HoldEnds: {
        // The cycle runs on from this show.
        CycleState next = state;
        next.Held = false;
        next.Counting = true;
        return ShowPhaseBegins(next, PopupChange::Show, TimerRun::On);
    }
    case CycleEvent::RestBegins:
        return AtRestBegins(state);
    case CycleEvent::RestEnds:
        // A fresh interval from now.
        if (!state.RestPaused)
            return {state};
        taken = state;
        taken.RestPaused = false;
        taken.Counting = true;
        return {taken, false, PopupChange::None, PhaseLength::Keep, TimerRun::On};
    }
    return {state};
}

} // namespace reminder
