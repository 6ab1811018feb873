// Whether a program uses the microphone or the camera, as Windows records
// it for the user: under CapabilityAccessManager\ConsentStore, a key per
// packaged app, and one per desktop program under NonPackaged, whose
// LastUsedTimeStop is 0 while it is in use. Older Windows keep no such
// records: nobody is ever in a call there.
#pragma once

#include <array>

namespace reminder {

// The records of each device, under the current user.
inline constexpr std::array<const char*, 2> CallRecordKeys{
    "Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\"
    "microphone",
    "Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\webcam"};

bool InCall();

} // namespace reminder
