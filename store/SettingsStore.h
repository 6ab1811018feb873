// The six reminder settings kept from one run to the next in the current
// user's registry key.
#pragma once

#include "vcl/Graphics.h"

#include <cstdint>
#include <string>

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

// Replaces each setting that is stored. A value that cannot be read is
// reported and keeps what it had; the values after it are still read.
void LoadSettings(Settings& settings);
// Writes all six in order; a failed write ends the save with
// ERegistryException.
void SaveSettings(const Settings& settings);

} // namespace store
