// The reminder settings' defaults and the lengths of the cycle's phases.
#pragma once

#include <cstdint>

namespace reminder {

inline constexpr std::int32_t DefaultInterval = 3;  // minutes
inline constexpr std::int32_t DefaultShowTime = 20; // tenths of a second
inline constexpr bool DefaultAutoStart = false;

// The range of the interval and the show time that the cycle can always use.
inline constexpr std::int32_t MinSetting = 1;
inline constexpr std::int32_t MaxSetting = 32767;

// Milliseconds of the hidden phase; "Integer overflow" or "Range check error"
// when the interval gives no length.
std::uint32_t HiddenPhase(std::int32_t intervalMinutes);
// Milliseconds of a show phase, with the same checks.
std::uint32_t ShowPhase(std::int32_t showTimeTenths);

} // namespace reminder
