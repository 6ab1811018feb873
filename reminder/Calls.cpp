#include "reminder/Calls.h"

#include "vcl/Registry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace reminder {

namespace {

vcl::TRegKeyHandle Open(plat::RegKey parent, const std::string& path) {
    plat::RegKey key = 0;
    if (plat::registry().openKey(parent, path, plat::reg::ReadAccess, key) != plat::reg::Success)
        return {};
    return vcl::TRegKeyHandle(key);
}

std::vector<std::string> SubKeys(const vcl::TRegKeyHandle& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; plat::registry().enumSubKey(key.Get(), i, name) == plat::reg::Success;
         ++i)
        names.push_back(name);
    return names;
}

// Registry names compare without regard to case; these are ASCII.
bool SameName(const std::string& a, const std::string& b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// A record whose use has begun and not yet stopped.
bool InUse(const vcl::TRegKeyHandle& parent, const std::string& name) {
    const vcl::TRegKeyHandle record = Open(parent.Get(), name);
    plat::RegValueInfo info;
    std::vector<std::uint8_t> data;
    return record.Get() != 0 &&
           plat::registry().queryValue(record.Get(), "LastUsedTimeStop", 8, info, data) ==
               plat::reg::Success &&
           info.type == plat::reg::Qword && data.size() == 8 &&
           std::all_of(data.begin(), data.end(), [](std::uint8_t byte) { return byte == 0; });
}

bool AnyInUse(const char* device) {
    const vcl::TRegKeyHandle records = Open(plat::reg::CurrentUser, device);
    if (records.Get() == 0)
        return false;
    for (const std::string& name : SubKeys(records)) {
        if (!SameName(name, "NonPackaged")) {
            if (InUse(records, name))
                return true;
            continue;
        }
        // Desktop programs are one level down, each named by its path.
        const vcl::TRegKeyHandle desktop = Open(records.Get(), name);
        for (const std::string& program : SubKeys(desktop))
            if (InUse(desktop, program))
                return true;
    }
    return false;
}

} // namespace

bool InCall() {
    return std::any_of(CallRecordKeys.begin(), CallRecordKeys.end(),
                       [](const char* device) { return AnyInUse(device); });
}

} // namespace reminder
