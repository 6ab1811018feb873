#include "platform/sim/log.h"

#include "platform/registry.h"

namespace plat::sim {

bool SimLogSystem::makeFolder() {
    if (!folderRefused)
        folderMade = true;
    return folderMade;
}

bool SimLogSystem::appendToFile(const std::string& bytes) {
    if (!folderMade)
        return false;
    file = file.value_or("") + bytes;
    return true;
}

bool SimLogSystem::replaceFile(const std::string& bytes) {
    if (!folderMade)
        return false;
    file = bytes;
    return true;
}

std::string SimLogSystem::errorText(long code) {
    switch (code) {
    case reg::FileNotFound:
        return "The system cannot find the file specified.";
    case reg::AccessDenied:
        return "Access is denied.";
    case reg::InvalidHandle:
        return "The handle is invalid.";
    case reg::MoreData:
        return "More data is available.";
    default:
        return {};
    }
}

} // namespace plat::sim
