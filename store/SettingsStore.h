// The six reminder settings kept from one run to the next in the current
// user's registry key.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace store {

inline constexpr const char* SettingsKey = "Software\\Quillmere\\Blinkora";

// The settings as handed to and from their holder, the main form.
struct Settings {
    std::string Text;
    std::int32_t Interval = 0;
    std::int32_t ShowTime = 0;
    bool AutoStart = false;
    vcl::TColor TextColour = 0;
    vcl::TColor WindowColour = 0;
};

// Replaces each setting that is stored and can be read. A value that cannot
// be read keeps what it had, and the values after it are still read; the
// errors come back in the order read, for the caller to report once the
// others are in force.
std::vector<vcl::Exception> LoadSettings(Settings& settings);
// Writes all six in order; a failed write ends the save with
// ERegistryException.
void SaveSettings(const Settings& settings);

} // namespace store
