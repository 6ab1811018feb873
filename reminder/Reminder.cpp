#include "reminder/Reminder.h"

#include "vcl/SysUtils.h"

namespace reminder {

// Counted in the settings' own 32 bits, as the timer's length must fit them.
Milliseconds HiddenPhase(Minutes interval) {
    return Milliseconds{vcl::CheckedUnsigned(vcl::CheckedMul(interval.count(), 60000))};
}

Milliseconds ShowPhase(Tenths showTime) {
    return Milliseconds{vcl::CheckedUnsigned(vcl::CheckedMul(showTime.count(), 100))};
}

} // namespace reminder
