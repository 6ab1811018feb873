#include "vcl/Registry.h"

#include "platform/log.h"

#include <utility>

namespace vcl {

namespace {

[[noreturn]] void Fail(const char* format, const std::string& name) {
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    throw ERegistryException(text);
}

constexpr const char* SetDataFailed = "Failed to set data for '%s'";
constexpr const char* GetDataFailed = "Failed to get data for '%s'";
constexpr const char* InvalidDataType = "Invalid data type for '%s'";

std::string RootName(plat::RegKey root) {
    if (root == plat::reg::CurrentUser)
        return "HKEY_CURRENT_USER";
    if (root == plat::reg::LocalMachine)
        return "HKEY_LOCAL_MACHINE";
    return std::to_string(root);
}

std::string ViewName(std::uint32_t view) {
    if (view & plat::reg::View64)
        return ", 64-bit view";
    if (view & plat::reg::View32)
        return ", 32-bit view";
    return {};
}

} // namespace

TRegKeyHandle::TRegKeyHandle(TRegKeyHandle&& other) noexcept : FKey(std::exchange(other.FKey, 0)) {}

TRegKeyHandle& TRegKeyHandle::operator=(TRegKeyHandle&& other) noexcept {
    if (this != &other) {
        Close();
        FKey = std::exchange(other.FKey, 0);
    }
    return *this;
}

void TRegKeyHandle::Close() {
    if (FKey != 0)
        plat::registry().closeKey(std::exchange(FKey, 0));
}

void TRegistry::SetRootKey(plat::RegKey value) {
    if (value != FRootKey)
        CloseKey();
    FRootKey = value;
}

long TRegistry::Told(long result, const char* call, const std::string& Key,
                     const std::string& Name) const {
    if (result != plat::reg::Success && result != plat::reg::FileNotFound) {
        std::string on =
            std::string(call) + '(' + RootName(FRootKey) + '\\' + Key + ViewName(FView);
        if (!Name.empty())
            on += ", '" + Name + "'";
        plat::log().failure(on + ')', result);
    }
    return result;
}

bool TRegistry::Adopt(long result, plat::RegKey key, const std::string& Key) {
    if (result != plat::reg::Success)
        return false;
    FCurrentKey = TRegKeyHandle(key);
    FCurrentPath = Key;
    return true;
}

bool TRegistry::OpenKey(const std::string& Key) {
    plat::RegKey key = 0;
    const long result = plat::registry().createKey(FRootKey, Key, plat::reg::OptionNonVolatile,
                                                   plat::reg::AllAccess | FView, key);
    return Adopt(Told(result, "RegCreateKeyExW", Key), key, Key);
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
    plat::RegKey key = 0;
    const long result = plat::registry().openKey(FRootKey, Key, plat::reg::ReadAccess | FView, key);
    return Adopt(Told(result, "RegOpenKeyExW", Key), key, Key);
}

long TRegistry::ToldOfValue(long result, const char* call, const std::string& Name) const {
    return Told(result, call, FCurrentPath, Name);
}

bool TRegistry::ValueExists(const std::string& Name) {
    plat::RegValueInfo info;
    return CurrentKey() != 0 &&
           ToldOfValue(plat::registry().queryValueInfo(CurrentKey(), Name, info),
                       "RegQueryValueExW", Name) == plat::reg::Success;
}

std::string TRegistry::ReadString(const std::string& Name) {
    plat::RegValueInfo info;
    // No data, or gone since it was seen: the empty text, whatever the type.
    if (CurrentKey() == 0 ||
        ToldOfValue(plat::registry().queryValueInfo(CurrentKey(), Name, info), "RegQueryValueExW",
                    Name) != plat::reg::Success ||
        info.size == 0)
        return {};
    std::string text;
    if (ToldOfValue(plat::registry().queryString(CurrentKey(), Name, info.size, info, text),
                    "RegQueryValueExW", Name) != plat::reg::Success)
        Fail(GetDataFailed, Name);
    if (info.type != plat::reg::Sz && info.type != plat::reg::ExpandSz)
        Fail(InvalidDataType, Name);
    return text;
}

std::int32_t TRegistry::ReadInteger(const std::string& Name) {
    plat::RegValueInfo info;
    std::vector<std::uint8_t> data;
    // Longer than four bytes, whatever the type, is a failed read.
    if (CurrentKey() == 0 ||
        ToldOfValue(plat::registry().queryValue(CurrentKey(), Name, 4, info, data),
                    "RegQueryValueExW", Name) != plat::reg::Success)
        Fail(GetDataFailed, Name);
    if (info.type != plat::reg::Dword || data.size() != 4)
        Fail(InvalidDataType, Name);
    const std::uint32_t bits =
        data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

template <class Set> void TRegistry::WriteWith(const std::string& Name, Set set) {
    if (CurrentKey() == 0 ||
        ToldOfValue(set(CurrentKey()), "RegSetValueExW", Name) != plat::reg::Success)
        Fail(SetDataFailed, Name);
}

void TRegistry::Write(const std::string& Name, std::uint32_t type,
                      const std::vector<std::uint8_t>& data) {
    WriteWith(Name,
              [&](plat::RegKey key) { return plat::registry().setValue(key, Name, type, data); });
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
    WriteWith(Name,
              [&](plat::RegKey key) { return plat::registry().setStringValue(key, Name, Value); });
}

void TRegistry::WriteInteger(const std::string& Name, std::int32_t Value) {
    const auto bits = static_cast<std::uint32_t>(Value);
    Write(Name, plat::reg::Dword,
          {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
           static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

bool TRegistry::DeleteValue(const std::string& Name) {
    return CurrentKey() != 0 && ToldOfValue(plat::registry().deleteValue(CurrentKey(), Name),
                                            "RegDeleteValueW", Name) == plat::reg::Success;
}

} // namespace vcl
