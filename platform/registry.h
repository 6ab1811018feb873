// The registry (advapi32): keys opened or created under a predefined root,
// values queried, set and deleted. Results are Win32 error codes, and
// numbers keep their Windows values, under names that do not clash with
// <windows.h>. The system keeps text as UTF-16, so a string value's bytes
// are UTF-16LE.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

using RegKey = std::uintptr_t; // 0 means "no key"

namespace reg {

inline constexpr RegKey CurrentUser = 0x80000001;  // HKEY_CURRENT_USER
inline constexpr RegKey LocalMachine = 0x80000002; // HKEY_LOCAL_MACHINE

inline constexpr std::uint32_t AllAccess = 0xF003F;   // KEY_ALL_ACCESS
inline constexpr std::uint32_t ReadAccess = 0x20019;  // KEY_READ
inline constexpr std::uint32_t OptionNonVolatile = 0; // REG_OPTION_NON_VOLATILE

// Or-ed into an open's access: which of the two views of HKLM\SOFTWARE
// 64-bit Windows opens, whatever the program's own (a 32-bit program's is
// the 32-bit one, below WOW6432Node). 32-bit Windows has one view and
// ignores them.
inline constexpr std::uint32_t View64 = 0x0100; // KEY_WOW64_64KEY
inline constexpr std::uint32_t View32 = 0x0200; // KEY_WOW64_32KEY

inline constexpr std::uint32_t Sz = 1;       // REG_SZ
inline constexpr std::uint32_t ExpandSz = 2; // REG_EXPAND_SZ
inline constexpr std::uint32_t Binary = 3;   // REG_BINARY
inline constexpr std::uint32_t Dword = 4;    // REG_DWORD
inline constexpr std::uint32_t Qword = 11;   // REG_QWORD

inline constexpr long Success = 0;       // ERROR_SUCCESS
inline constexpr long FileNotFound = 2;  // ERROR_FILE_NOT_FOUND
inline constexpr long AccessDenied = 5;  // ERROR_ACCESS_DENIED
inline constexpr long InvalidHandle = 6; // ERROR_INVALID_HANDLE
inline constexpr long MoreData = 234;    // ERROR_MORE_DATA
inline constexpr long NoMoreItems = 259; // ERROR_NO_MORE_ITEMS

} // namespace reg

struct RegValueInfo {
    std::uint32_t type = 0;
    std::uint32_t size = 0; // bytes of data
};

class Registry {
  public:
    virtual ~Registry() = default;

    // RegCreateKeyExW: opens root\path, creating it and its parents when
    // missing; no class, default security.
    virtual long createKey(RegKey root, const std::string& path, std::uint32_t options,
                           std::uint32_t access, RegKey& key) = 0;
    // RegOpenKeyExW: opens an existing key.
    virtual long openKey(RegKey root, const std::string& path, std::uint32_t access,
                         RegKey& key) = 0;
    // RegQueryValueExW asking for type and size only.
    virtual long queryValueInfo(RegKey key, const std::string& name, RegValueInfo& info) = 0;
    // RegQueryValueExW with a buffer of capacity bytes: on success data holds
    // the value's bytes; MoreData (type and size still given) when it is longer.
    virtual long queryValue(RegKey key, const std::string& name, std::uint32_t capacity,
                            RegValueInfo& info, std::vector<std::uint8_t>& data) = 0;
    // queryValue of a string: on success, when the type is REG_SZ or
    // REG_EXPAND_SZ, text holds it in UTF-8 up to its first null (the
    // stored data may lack one); of any other type, text is empty.
    virtual long queryString(RegKey key, const std::string& name, std::uint32_t capacity,
                             RegValueInfo& info, std::string& text) = 0;
    // RegSetValueExW: creates or replaces the value.
    virtual long setValue(RegKey key, const std::string& name, std::uint32_t type,
                          const std::vector<std::uint8_t>& data) = 0;
    // RegSetValueExW of a REG_SZ given in UTF-8, with its null.
    virtual long setStringValue(RegKey key, const std::string& name, const std::string& text) = 0;
    // RegDeleteValueW.
    virtual long deleteValue(RegKey key, const std::string& name) = 0;
    // RegCloseKey.
    virtual long closeKey(RegKey key) = 0;
    // RegEnumKeyExW: the name of the subkey at index; NoMoreItems
    // past the last.
    virtual long enumSubKey(RegKey key, std::uint32_t index, std::string& name) = 0;

    // Posts message to window once, when anything under root\path changes
    // (a value or a subkey, at any depth); watch again for the next change.
    // 0 when the key cannot be watched. unwatchTree ends a watch, whether it
    // has fired or not; after it nothing more is posted.
    virtual std::uintptr_t watchTree(RegKey root, const std::string& path, WindowId window,
                                     std::uint32_t message) = 0;
    virtual void unwatchTree(std::uintptr_t watch) = 0;
};

inline Registry& registry() {
    return current().registry();
}

} // namespace plat
