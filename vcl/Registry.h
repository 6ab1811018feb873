// The registry object: one current key under a root, read and written by
// value name. Values are read strictly by type; failures raise
// ERegistryException. Text is UTF-8 here and REG_SZ as the system keeps it,
// so any script stays.
#pragma once

#include "platform/registry.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
};

// Owns an open key handle; closes it when it goes.
class TRegKeyHandle {
  public:
    TRegKeyHandle() = default;
    explicit TRegKeyHandle(plat::RegKey key) : FKey(key) {}
    ~TRegKeyHandle() { Close(); }
    TRegKeyHandle(TRegKeyHandle&& other) noexcept;
    TRegKeyHandle& operator=(TRegKeyHandle&& other) noexcept;
    TRegKeyHandle(const TRegKeyHandle&) = delete;
    TRegKeyHandle& operator=(const TRegKeyHandle&) = delete;

    plat::RegKey Get() const { return FKey; }
    void Close();

  private:
    plat::RegKey FKey = 0;
};

class TRegistry {
  public:
    TRegistry() = default;
    // Opens keys in that view (plat::reg::View64 or View32) of the
    // machine-wide software keys; by default in the program's own.
    explicit TRegistry(std::uint32_t View) : FView(View) {}

    plat::RegKey RootKey() const { return FRootKey; }
    // A key open under the old root is closed.
    void SetRootKey(plat::RegKey value);
    plat::RegKey CurrentKey() const { return FCurrentKey.Get(); }

    // Opens Key under the root with full access, creating it when missing.
    // On failure the key open before stays open.
    bool OpenKey(const std::string& Key);
    // Opens an existing key for reading only.
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey() { FCurrentKey.Close(); }

    bool ValueExists(const std::string& Name);
    std::string ReadString(const std::string& Name);
    std::int32_t ReadInteger(const std::string& Name);
    bool ReadBool(const std::string& Name) { return ReadInteger(Name) != 0; }
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, std::int32_t Value);
    void WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
    // False when the value could not be deleted; never raises.
    bool DeleteValue(const std::string& Name);

  private:
    // The result, told to the log when the call failed, with what it was
    // on: a key, or a value of the current key. A key or value that is not
    // there is an answer that callers ask for, not a failure.
    long Told(long result, const char* call, const std::string& Key,
              const std::string& Name = {}) const;
    long ToldOfValue(long result, const char* call, const std::string& Name) const;
    bool Adopt(long result, plat::RegKey key, const std::string& Key);
    void Write(const std::string& Name, std::uint32_t type, const std::vector<std::uint8_t>& data);
    // Writes through set, given the open key; raises when none is open or
    // set fails.
    template <class Set> void WriteWith(const std::string& Name, Set set);

    plat::RegKey FRootKey = plat::reg::CurrentUser;
    std::uint32_t FView = 0;
    TRegKeyHandle FCurrentKey;
    std::string FCurrentPath; // of the current key, under the root
};

} // namespace vcl
