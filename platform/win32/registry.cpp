// The registry over advapi32.
#include "platform/registry.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32.h"

#include <algorithm>

namespace plat::win32 {

namespace {

class Win32Registry final : public Registry {
  public:
    long createKey(RegKey root, const std::string& path, std::uint32_t options,
                   std::uint32_t access, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result = RegCreateKeyExA(registryKey(root), path.c_str(), 0, nullptr, options,
                                            access, nullptr, &opened, nullptr);
        if (result == ERROR_SUCCESS)
            key = toNumber(opened);
        return result;
    }

    long openKey(RegKey root, const std::string& path, std::uint32_t access, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExA(registryKey(root), path.c_str(), 0, access, &opened);
        if (result == ERROR_SUCCESS)
            key = toNumber(opened);
        return result;
    }

    long queryValueInfo(RegKey key, const std::string& name, RegValueInfo& info) override {
        DWORD type = 0;
        DWORD size = 0;
        const LONG result =
            RegQueryValueExA(registryKey(key), name.c_str(), nullptr, &type, nullptr, &size);
        if (result == ERROR_SUCCESS)
            info = {type, size};
        return result;
    }

    long queryValue(RegKey key, const std::string& name, std::uint32_t capacity, RegValueInfo& info,
                    std::vector<std::uint8_t>& data) override {
        // Never a null buffer, which would turn the read into a size query.
        std::vector<std::uint8_t> buffer(std::max<std::uint32_t>(capacity, 1));
        DWORD type = 0;
        DWORD size = capacity;
        const LONG result =
            RegQueryValueExA(registryKey(key), name.c_str(), nullptr, &type, buffer.data(), &size);
        if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA)
            info = {type, size};
        if (result == ERROR_SUCCESS)
            data.assign(buffer.begin(), buffer.begin() + size);
        return result;
    }

    long setValue(RegKey key, const std::string& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override {
        return RegSetValueExA(registryKey(key), name.c_str(), 0, type, data.data(),
                              static_cast<DWORD>(data.size()));
    }

    long setStringValue(RegKey key, const std::string& name, const std::string& text) override {
        const std::wstring wide = wideFromUtf8(text);
        // The size counts the terminating null, in bytes.
        return RegSetValueExW(registryKey(key), wideFromUtf8(name).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(wide.c_str()),
                              static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }

    long deleteValue(RegKey key, const std::string& name) override {
        return RegDeleteValueA(registryKey(key), name.c_str());
    }

    long closeKey(RegKey key) override { return RegCloseKey(registryKey(key)); }
};

} // namespace

std::unique_ptr<Registry> makeRegistry() {
    return std::make_unique<Win32Registry>();
}

} // namespace plat::win32
