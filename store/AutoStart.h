// Starting the program at every logon: its entry in the machine-wide Run key.
#pragma once

namespace store {

inline constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* RunValue = "Blinkora";

// When value differs from applied, writes the program's quoted path to the
// Run entry of the 64-bit view (on) or deletes the entries of both views
// (off), then applied takes value. Raises ERegistryException when the entry
// cannot be written, or one is there and cannot be deleted; applied is then
// unchanged. A missing entry is no error when turning it off.
void SetAutoStart(bool& applied, bool value);

} // namespace store
