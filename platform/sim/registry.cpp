#include "platform/sim/registry.h"

#include <algorithm>
#include <cctype>

namespace plat::sim {

namespace {

// Registry names compare without regard to case.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool wantsWrite(std::uint32_t access) {
    return (access & ~reg::ReadAccess) != 0;
}

} // namespace

std::string SimRegistry::keyName(RegKey root, const std::string& path) {
    return (root == reg::LocalMachine ? "HKLM\\" : "HKCU\\") + upper(path);
}

long SimRegistry::open(RegKey root, const std::string& path, std::uint32_t access, bool create,
                       RegKey& key) {
    ++calls_;
    if (root != reg::CurrentUser && root != reg::LocalMachine)
        return reg::InvalidHandle;
    const std::string name = keyName(root, path);
    const auto limit = restricted_.find(name);
    if (limit != restricted_.end() &&
        (limit->second == KeyAccess::None ||
         (limit->second == KeyAccess::ReadOnly && wantsWrite(access))))
        return reg::AccessDenied;
    if (!keys_.count(name)) {
        if (!create)
            return reg::FileNotFound;
        keys_[name];
    }
    key = nextHandle_++;
    handles_[key] = {name, wantsWrite(access)};
    return reg::Success;
}

long SimRegistry::createKey(RegKey root, const std::string& path, std::uint32_t,
                            std::uint32_t access, RegKey& key) {
    return open(root, path, access, true, key);
}

long SimRegistry::openKey(RegKey root, const std::string& path, std::uint32_t access, RegKey& key) {
    return open(root, path, access, false, key);
}

const SimRegistry::Handle* SimRegistry::handle(RegKey key) const {
    const auto it = handles_.find(key);
    return it == handles_.end() ? nullptr : &it->second;
}

SimRegistry::Values* SimRegistry::valuesOf(RegKey key) {
    const Handle* h = handle(key);
    return h ? &keys_[h->key] : nullptr;
}

long SimRegistry::queryValueInfo(RegKey key, const std::string& name, RegValueInfo& info) {
    std::vector<std::uint8_t> unused;
    const long result = queryValue(key, name, 0, info, unused);
    // A size-only query is not short of room.
    return result == reg::MoreData ? reg::Success : result;
}

long SimRegistry::queryValue(RegKey key, const std::string& name, std::uint32_t capacity,
                             RegValueInfo& info, std::vector<std::uint8_t>& data) {
    ++calls_;
    Values* values = valuesOf(key);
    if (!values)
        return reg::InvalidHandle;
    const auto it = values->find(upper(name));
    if (it == values->end())
        return reg::FileNotFound;
    info = {it->second.type, static_cast<std::uint32_t>(it->second.data.size())};
    if (info.size > capacity)
        return reg::MoreData;
    data = it->second.data;
    return reg::Success;
}

long SimRegistry::writeRefusal(RegKey key) const {
    const Handle* h = handle(key);
    if (!h)
        return reg::InvalidHandle;
    return h->writable ? reg::Success : reg::AccessDenied;
}

long SimRegistry::setValue(RegKey key, const std::string& name, std::uint32_t type,
                           const std::vector<std::uint8_t>& data) {
    ++calls_;
    if (const long refusal = writeRefusal(key); refusal != reg::Success)
        return refusal;
    (*valuesOf(key))[upper(name)] = {type, data};
    return reg::Success;
}

long SimRegistry::deleteValue(RegKey key, const std::string& name) {
    ++calls_;
    if (const long refusal = writeRefusal(key); refusal != reg::Success)
        return refusal;
    return valuesOf(key)->erase(upper(name)) ? reg::Success : reg::FileNotFound;
}

long SimRegistry::closeKey(RegKey key) {
    ++calls_;
    if (key == reg::CurrentUser || key == reg::LocalMachine)
        return reg::Success;
    return handles_.erase(key) ? reg::Success : reg::InvalidHandle;
}

long SimRegistry::deleteKey(RegKey root, const std::string& path) {
    ++calls_;
    return keys_.erase(keyName(root, path)) ? reg::Success : reg::FileNotFound;
}

void SimRegistry::put(RegKey root, const std::string& path, const std::string& name,
                      SimValue value) {
    keys_[keyName(root, path)][upper(name)] = std::move(value);
}

std::optional<SimValue> SimRegistry::get(RegKey root, const std::string& path,
                                         const std::string& name) const {
    const auto key = keys_.find(keyName(root, path));
    if (key == keys_.end())
        return std::nullopt;
    const auto value = key->second.find(upper(name));
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

bool SimRegistry::keyExists(RegKey root, const std::string& path) const {
    return keys_.count(keyName(root, path)) != 0;
}

std::size_t SimRegistry::valueCount(RegKey root, const std::string& path) const {
    const auto key = keys_.find(keyName(root, path));
    return key == keys_.end() ? 0 : key->second.size();
}

void SimRegistry::restrict(RegKey root, const std::string& path, KeyAccess access) {
    restricted_[keyName(root, path)] = access;
}

} // namespace plat::sim
