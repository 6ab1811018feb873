// The reminder cycle as a transition without side effects: where the cycle
// is and what happened give where it goes and what the main form does. The
// form carries the step out in one place, in the order Step lists, so each
// phase change is written once.
#pragma once

#include "reminder/Moment.h"

namespace reminder {

struct CycleState {
    bool Showing = false;    // the pop-up is up and the timer counts its show
    bool Suspended = false;  // Suspend's check mark
    bool Counting = false;   // the timer runs
    bool Held = false;       // a due reminder waits for the moment to pass
    bool RestPaused = false; // a lock or sleep stopped a running cycle
    // A reason to rest holds (the user away, outside the working hours):
    // a cycle that runs now pauses at its next tick.
    bool RestInForce = false;
    bool operator==(const CycleState&) const = default;
};

enum class CycleEvent {
    Tick,          // the timer's tick (with the moment's answer when hidden)
    Suspend,       // the menu's Suspend
    SuspendEnds,   // a suspension of a set length has run its course
    SettingsOpens, // the dialog is there and about to run
    Preview,       // the dialog closed, or the program was started again
    FreshShow,     // the pop-up the message loop shows first
    HoldEnds,      // the moment that held a due reminder has passed
    RestBegins,    // the session locked, the machine asleep, the working hours over
    RestEnds
};

enum class PopupChange { None, Show, Hide, Preview }; // Preview: hidden, centred, shown
enum class PhaseLength { Keep, Hidden, Shown };
enum class TimerRun { Keep, Off, On, Restart }; // Restart: off, then on after the length

// Carried out in this order: the held moment forgotten, the pop-up, the
// timer stopped for a restart, its length (which can raise, leaving the
// flags as they were), then Next's flags, then the timer run.
struct CycleStep {
    CycleState Next;
    bool ForgetMoment = false;
    PopupChange Popup = PopupChange::None;
    PhaseLength Length = PhaseLength::Keep;
    TimerRun Timer = TimerRun::Keep;
    bool operator==(const CycleStep&) const = default;
};

// due is the moment's answer for a tick in the hidden phase; unused otherwise.
CycleStep NextStep(const CycleState& state, CycleEvent event, Due due = Due::Show);

} // namespace reminder
