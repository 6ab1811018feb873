#include "reminder/Reminder.h"

#include "vcl/SysUtils.h"

namespace reminder {

std::uint32_t HiddenPhase(std::int32_t intervalMinutes) {
    return vcl::CheckedUnsigned(vcl::CheckedMul(intervalMinutes, 60000));
}

std::uint32_t ShowPhase(std::int32_t showTimeTenths) {
    return vcl::CheckedUnsigned(vcl::CheckedMul(showTimeTenths, 100));
}

} // namespace reminder
