// The reminder settings' defaults and the lengths of the cycle's phases.
#pragma once

#include <chrono>
#include <cstdint>

namespace reminder {

inline constexpr std::int32_t DefaultInterval = 3;  // minutes
inline constexpr std::int32_t DefaultShowTime = 20; // tenths of a second
inline constexpr bool DefaultAutoStart = false;

// The range of the interval and the show time that the cycle can always use.
inline constexpr std::int32_t MinSetting = 1;
inline constexpr std::int32_t MaxSetting = 32767;

// The units of the settings and of the timer, which must never mix.
using Minutes = std::chrono::duration<std::int32_t, std::ratio<60>>;
using Tenths = std::chrono::duration<std::int32_t, std::deci>;
using Milliseconds = std::chrono::duration<std::uint32_t, std::milli>;

// The hidden phase's length; "Integer overflow" or "Range check error" when
// the interval gives no length.
Milliseconds HiddenPhase(Minutes interval);
// A show phase's length, with the same checks.
Milliseconds ShowPhase(Tenths showTime);

} // namespace reminder
