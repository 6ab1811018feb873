// Starting the program at every logon: its entry in a Run key, the
// machine-wide one or the user's own.
#pragma once

namespace store {

inline constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* RunValue = "Blinkora";

// Whose logons start the program: everyone's, through the machine-wide Run
// key, which only an administrator may change; or the current user's,
// through the user's own, which needs no rights beyond the user's.
enum class RunScope { Machine, User };

// When value differs from applied, writes the program's quoted path to the
// Run entry of scope (on) or deletes it (off), then applied takes value.
// The machine's entry is written in the 64-bit view and deleted from both.
// Raises ERegistryException when the entry cannot be written, or one is
// there and cannot be deleted; applied is then unchanged. A missing entry
// is no error when turning it off. The other scope's entry is left alone.
void SetAutoStart(bool& applied, bool value, RunScope scope = RunScope::Machine);

} // namespace store
