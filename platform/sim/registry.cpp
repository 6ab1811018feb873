#include "platform/sim/registry.h"

#include "platform/sim/text.h"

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

// Whether name is a key somewhere below key.
bool isBelow(const std::string& name, const std::string& key) {
    return name.size() > key.size() + 1 && name.compare(0, key.size(), key) == 0 &&
           name[key.size()] == '\\';
}

// Whether name is key or a key below it.
bool within(const std::string& name, const std::string& key) {
    return name == key || isBelow(name, key);
}

// The view flags ask for no right of their own.
bool wantsWrite(std::uint32_t access) {
    return (access & ~(reg::ReadAccess | reg::View64 | reg::View32)) != 0;
}

constexpr const char* Software = "HKLM\\SOFTWARE";
constexpr const char* Wow6432Node = "HKLM\\SOFTWARE\\WOW6432NODE";
// Of the keys below SOFTWARE that the two views share ("Registry Keys
// Affected by WOW64"), the one the program reads.
constexpr const char* Policies = "HKLM\\SOFTWARE\\POLICIES";

// The UTF-16 units of stored bytes, up to the first null; an odd last byte
// is half a unit, dropped.
std::u16string unitsOf(const std::vector<std::uint8_t>& data) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    return units;
}

bool isString(std::uint32_t type) {
    return type == reg::Sz || type == reg::ExpandSz;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const SimValue& value) {
    out << "type " << value.type << ":" << std::hex;
    for (const std::uint8_t byte : value.data)
        out << ' ' << static_cast<int>(byte);
    return out << std::dec;
}

SimValue Dword(std::uint32_t bits) {
    return {reg::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

SimValue Sz(const std::string& text, std::uint32_t type) {
    SimValue value{type, {}};
    for (const char16_t unit : utf16FromUtf8(text))
        value.data.insert(value.data.end(),
                          {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    value.data.insert(value.data.end(), {0, 0});
    return value;
}

std::string SimRegistry::keyName(RegKey root, const std::string& path) {
    return (root == reg::LocalMachine ? "HKLM\\" : "HKCU\\") + upper(path);
}

std::string SimRegistry::inView(const std::string& name, std::uint32_t access) const {
    const bool view32 = bitness != Bitness::Windows32 &&
                        ((access & reg::View32) != 0 ||
                         ((access & reg::View64) == 0 && bitness == Bitness::Program32OnWindows64));
    if (!view32 || !within(name, Software) || within(name, Wow6432Node) || within(name, Policies))
        return name;
    return Wow6432Node + name.substr(std::string(Software).size());
}

long SimRegistry::open(RegKey root, const std::string& path, std::uint32_t access, bool create,
                       RegKey& key) {
    ++calls_;
    std::string name;
    // A key opened below another keeps the view that one was opened in.
    if (root == reg::CurrentUser || root == reg::LocalMachine)
        name = inView(keyName(root, path), access);
    else if (const Handle* parent = handle(root))
        name = parent->key + "\\" + upper(path);
    else
        return reg::InvalidHandle;
    const auto limit = restricted_.find(name);
    if (limit != restricted_.end() &&
        (limit->second == KeyAccess::None ||
         (limit->second == KeyAccess::ReadOnly && wantsWrite(access))))
        return reg::AccessDenied;
    if (!exists(name)) {
        if (!create)
            return reg::FileNotFound;
        keys_[name];
        changed(name);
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

long SimRegistry::find(RegKey key, const std::string& name, const SimValue*& value) {
    ++calls_;
    Values* values = valuesOf(key);
    if (!values)
        return reg::InvalidHandle;
    const auto it = values->find(upper(name));
    if (it == values->end())
        return reg::FileNotFound;
    value = &it->second;
    return reg::Success;
}

long SimRegistry::queryValue(RegKey key, const std::string& name, std::uint32_t capacity,
                             RegValueInfo& info, std::vector<std::uint8_t>& data) {
    const SimValue* stored = nullptr;
    if (const long result = find(key, name, stored); result != reg::Success)
        return result;
    info = {stored->type, static_cast<std::uint32_t>(stored->data.size())};
    if (info.size > capacity)
        return reg::MoreData;
    data = stored->data;
    return reg::Success;
}

long SimRegistry::queryString(RegKey key, const std::string& name, std::uint32_t capacity,
                              RegValueInfo& info, std::string& text) {
    std::vector<std::uint8_t> data;
    const long result = queryValue(key, name, capacity, info, data);
    if (result == reg::Success)
        text = isString(info.type) ? utf8FromUtf16(unitsOf(data)) : std::string();
    return result;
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
    changed(handle(key)->key);
    return reg::Success;
}

long SimRegistry::setStringValue(RegKey key, const std::string& name, const std::string& text) {
    ++calls_;
    if (const long refusal = writeRefusal(key); refusal != reg::Success)
        return refusal;
    (*valuesOf(key))[upper(name)] = Sz(text);
    changed(handle(key)->key);
    return reg::Success;
}

long SimRegistry::deleteValue(RegKey key, const std::string& name) {
    ++calls_;
    if (const long refusal = writeRefusal(key); refusal != reg::Success)
        return refusal;
    if (!valuesOf(key)->erase(upper(name)))
        return reg::FileNotFound;
    changed(handle(key)->key);
    return reg::Success;
}

long SimRegistry::closeKey(RegKey key) {
    ++calls_;
    if (key == reg::CurrentUser || key == reg::LocalMachine)
        return reg::Success;
    return handles_.erase(key) ? reg::Success : reg::InvalidHandle;
}

long SimRegistry::enumSubKey(RegKey key, std::uint32_t index, std::string& name) {
    ++calls_;
    const Handle* h = handle(key);
    if (!h)
        return reg::InvalidHandle;
    // The keys below sort together, from the name with its separator on;
    // each child is named by the first part of the paths under it.
    std::vector<std::string> children;
    for (auto it = keys_.lower_bound(h->key + "\\");
         it != keys_.end() && isBelow(it->first, h->key); ++it) {
        std::string child = it->first.substr(h->key.size() + 1);
        child.erase(std::min(child.find('\\'), child.size()));
        if (children.empty() || children.back() != child)
            children.push_back(std::move(child));
    }
    if (index >= children.size())
        return reg::NoMoreItems;
    name = children[index];
    return reg::Success;
}

std::uintptr_t SimRegistry::watchTree(RegKey root, const std::string& path, WindowId window,
                                      std::uint32_t message) {
    ++calls_;
    const std::string name = inView(keyName(root, path), 0);
    if (!exists(name))
        return 0;
    watches_[nextWatch_] = {name, window, message};
    return nextWatch_++;
}

void SimRegistry::unwatchTree(std::uintptr_t watch) {
    ++calls_;
    watches_.erase(watch);
}

bool SimRegistry::exists(const std::string& name) const {
    if (keys_.count(name))
        return true;
    const auto below = keys_.lower_bound(name + "\\");
    return below != keys_.end() && isBelow(below->first, name);
}

void SimRegistry::changed(const std::string& name) {
    for (auto& [id, watch] : watches_) {
        const bool under = name == watch.key || isBelow(name, watch.key);
        if (under && !watch.fired) {
            watch.fired = true;
            plat::windows().postMessage(watch.window, watch.message, 0, 0);
        }
    }
}

long SimRegistry::deleteKey(RegKey root, const std::string& path, std::uint32_t view) {
    ++calls_;
    const std::string name = inView(keyName(root, path), view);
    if (!keys_.erase(name))
        return reg::FileNotFound;
    changed(name);
    return reg::Success;
}

void SimRegistry::put(RegKey root, const std::string& path, const std::string& name,
                      SimValue value) {
    const std::string key = keyName(root, path);
    keys_[key][upper(name)] = std::move(value);
    changed(key);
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
