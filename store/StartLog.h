// The log that its switch turns on. Its first lines at each start tell
// what the program runs on and with, so that a log a user sends can be
// read without asking.
#pragma once

#include "store/Options.h"

namespace store {

// Turns the log on, as the switches say, or off for the whole run.
void StartLog(const Options& options);

} // namespace store
