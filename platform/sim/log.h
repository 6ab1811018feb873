// The simulated log file, kept in memory, in a folder that may be refused;
// and the system's words and description as a test sets them.
#pragma once

#include "platform/log.h"

#include <optional>
#include <string>

namespace plat::sim {

class SimLogSystem final : public LogSystem {
  public:
    bool makeFolder() override;
    std::string readFile() override { return file.value_or(""); }
    bool appendToFile(const std::string& bytes) override;
    bool replaceFile(const std::string& bytes) override;
    // Windows' English words for the errors the simulation gives.
    std::string errorText(long code) override;
    DpiAwareness dpiAwareness() override { return awareness; }

    // --- the test's side ---

    // The user may not make the folder (a profile that is read-only).
    bool folderRefused = false;
    bool folderMade = false;
    // The file's bytes; none until it is written.
    std::optional<std::string> file;
    DpiAwareness awareness = DpiAwareness::PerMonitorV2;
};

} // namespace plat::sim
