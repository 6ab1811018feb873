// An in-memory registry for tests, with keys that refuse to be opened or
// written, and a count of the calls made on it.
#pragma once

#include "platform/registry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plat::sim {

struct SimValue {
    std::uint32_t type = 0;
    // A string's are UTF-16LE, as the system keeps them.
    std::vector<std::uint8_t> data;
    bool operator==(const SimValue&) const = default;
};

// A string value (REG_SZ, REG_EXPAND_SZ) of text with its null, as the
// system stores it.
SimValue Sz(const std::string& text, std::uint32_t type = reg::Sz);
// A REG_DWORD of the given bits.
SimValue Dword(std::uint32_t bits);
// Type and bytes, for a test's failure.
std::ostream& operator<<(std::ostream& out, const SimValue& value);

// What the user may do with a key.
enum class KeyAccess { Full, ReadOnly, None };

// Which build runs on which Windows, for the views of HKLM\SOFTWARE.
enum class Bitness {
    Program64,            // 64-bit Windows; its own view is the 64-bit one
    Program32OnWindows64, // its own view is the 32-bit one, WOW6432Node
    Windows32,            // one view, whatever a program asks for
};

class SimRegistry final : public Registry {
  public:
    long createKey(RegKey root, const std::string& path, std::uint32_t options,
                   std::uint32_t access, RegKey& key) override;
    long openKey(RegKey root, const std::string& path, std::uint32_t access, RegKey& key) override;
    long queryValueInfo(RegKey key, const std::string& name, RegValueInfo& info) override;
    long queryValue(RegKey key, const std::string& name, std::uint32_t capacity, RegValueInfo& info,
                    std::vector<std::uint8_t>& data) override;
    long queryString(RegKey key, const std::string& name, std::uint32_t capacity,
                     RegValueInfo& info, std::string& text) override;
    long setValue(RegKey key, const std::string& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override;
    long setStringValue(RegKey key, const std::string& name, const std::string& text) override;
    long deleteValue(RegKey key, const std::string& name) override;
    long closeKey(RegKey key) override;
    // Names come upper-cased: the simulation keeps no other case.
    long enumSubKey(RegKey key, std::uint32_t index, std::string& name) override;
    std::uintptr_t watchTree(RegKey root, const std::string& path, WindowId window,
                             std::uint32_t message) override;
    void unwatchTree(std::uintptr_t watch) override;

    // --- the test's side ---
    // Keys are named as a 64-bit program sees them: the 32-bit view's
    // below Software\WOW6432Node.

    Bitness bitness = Bitness::Program64;

    // RegDeleteKeyExW: removes a key that has no subkeys, in the view that
    // view (reg::View64, reg::View32 or 0) asks for.
    long deleteKey(RegKey root, const std::string& path, std::uint32_t view = 0);
    // Stores a value, creating its key.
    void put(RegKey root, const std::string& path, const std::string& name, SimValue value);
    std::optional<SimValue> get(RegKey root, const std::string& path,
                                const std::string& name) const;
    bool keyExists(RegKey root, const std::string& path) const;
    std::size_t valueCount(RegKey root, const std::string& path) const;
    // Fault injection: the key (existing or not) allows only this much.
    void restrict(RegKey root, const std::string& path, KeyAccess access);

    std::size_t calls() const { return calls_; }
    std::size_t openHandles() const { return handles_.size(); }
    std::size_t watchCount() const { return watches_.size(); }

  private:
    struct Handle {
        std::string key;
        bool writable;
    };
    using Values = std::map<std::string, SimValue>; // by upper-cased name

    long open(RegKey root, const std::string& path, std::uint32_t access, bool create, RegKey& key);
    const Handle* handle(RegKey key) const;
    // Why a write through key fails; Success when it may go ahead.
    long writeRefusal(RegKey key) const;
    Values* valuesOf(RegKey key);
    // A query's look-up: the value of name under key, or why there is none.
    long find(RegKey key, const std::string& name, const SimValue*& value);
    static std::string keyName(RegKey root, const std::string& path);
    // The key that name stands for in the view that access asks for.
    std::string inView(const std::string& name, std::uint32_t access) const;
    // A key is there when it was made, or a key below it was.
    bool exists(const std::string& name) const;
    // The watches on name or a key above it are told, once each.
    void changed(const std::string& name);

    struct Watch {
        std::string key;
        WindowId window;
        std::uint32_t message;
        bool fired = false;
    };

    std::map<std::string, Values> keys_; // by upper-cased full path
    std::map<std::string, KeyAccess> restricted_;
    std::map<RegKey, Handle> handles_;
    RegKey nextHandle_ = 0x1000;
    std::map<std::uintptr_t, Watch> watches_;
    std::uintptr_t nextWatch_ = 1;
    std::size_t calls_ = 0;
};

} // namespace plat::sim
