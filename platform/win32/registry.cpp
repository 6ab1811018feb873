// The registry over advapi32.
#include "platform/registry.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat::win32 {

namespace {

class Win32Registry final : public Registry {
  public:
    long createKey(RegKey root, const std::string& path, std::uint32_t options,
                   std::uint32_t access, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result = RegCreateKeyExW(registryKey(root), wideFromUtf8(path).c_str(), 0,
                                            nullptr, options, access, nullptr, &opened, nullptr);
        if (result == ERROR_SUCCESS)
            key = toNumber(opened);
        return result;
    }

    long openKey(RegKey root, const std::string& path, std::uint32_t access, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result =
            RegOpenKeyExW(registryKey(root), wideFromUtf8(path).c_str(), 0, access, &opened);
        if (result == ERROR_SUCCESS)
            key = toNumber(opened);
        return result;
    }

    long queryValueInfo(RegKey key, const std::string& name, RegValueInfo& info) override {
        DWORD type = 0;
        DWORD size = 0;
        const LONG result = RegQueryValueExW(registryKey(key), wideFromUtf8(name).c_str(), nullptr,
                                             &type, nullptr, &size);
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
        const LONG result = RegQueryValueExW(registryKey(key), wideFromUtf8(name).c_str(), nullptr,
                                             &type, buffer.data(), &size);
        if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA)
            info = {type, size};
        if (result == ERROR_SUCCESS)
            data.assign(buffer.begin(), buffer.begin() + size);
        return result;
    }

    long queryString(RegKey key, const std::string& name, std::uint32_t capacity,
                     RegValueInfo& info, std::string& text) override {
        std::vector<std::uint8_t> data;
        const long result = queryValue(key, name, capacity, info, data);
        if (result != ERROR_SUCCESS)
            return result;
        text.clear();
        if (info.type == REG_SZ || info.type == REG_EXPAND_SZ) {
            // An odd last byte is half a character: dropped.
            std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
            std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
            text = utf8FromWide(wide.substr(0, wide.find(L'\0')));
        }
        return result;
    }

    long setValue(RegKey key, const std::string& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override {
        return RegSetValueExW(registryKey(key), wideFromUtf8(name).c_str(), 0, type, data.data(),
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
        return RegDeleteValueW(registryKey(key), wideFromUtf8(name).c_str());
    }

    long closeKey(RegKey key) override { return RegCloseKey(registryKey(key)); }

    long enumSubKey(RegKey key, std::uint32_t index, std::string& name) override {
        // A key's name has at most 255 characters.
        std::wstring buffer(256, L'\0');
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG result = RegEnumKeyExW(registryKey(key), index, buffer.data(), &length, nullptr,
                                          nullptr, nullptr, nullptr);
        if (result == ERROR_SUCCESS)
            name = utf8FromWide(buffer.substr(0, length));
        return result;
    }

    std::uintptr_t watchTree(RegKey root, const std::string& path, WindowId window,
                             std::uint32_t message) override {
        auto watch = std::make_unique<TreeWatch>(window, message);
        HKEY key = nullptr;
        if (RegOpenKeyExW(registryKey(root), wideFromUtf8(path).c_str(), 0, KEY_NOTIFY, &key) !=
            ERROR_SUCCESS)
            return 0;
        watch->key = Owned<HKEY, CloseRegistryKey>(key);
        // Asynchronous: the event is set by the system when the key changes,
        // and the thread pool waits for it, so this thread never does.
        watch->changed = OwnedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        HANDLE wait = nullptr;
        if (!watch->changed ||
            RegNotifyChangeKeyValue(key, TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                    watch->changed.get(), TRUE) != ERROR_SUCCESS ||
            !RegisterWaitForSingleObject(&wait, watch->changed.get(), &TreeWatch::Changed,
                                         watch.get(), INFINITE, WT_EXECUTEONLYONCE)) {
            recordFailure("watchTree");
            return 0;
        }
        watch->wait = wait;
        return toNumber(watch.release());
    }

    void unwatchTree(std::uintptr_t number) override {
        const std::unique_ptr<TreeWatch> watch(fromNumber<TreeWatch*>(number));
        // Waits for a callback under way: none runs once this returns.
        if (!UnregisterWaitEx(watch->wait, INVALID_HANDLE_VALUE))
            recordFailure("UnregisterWaitEx");
    }

  private:
    struct CloseRegistryKey {
        void operator()(HKEY key) const { RegCloseKey(key); }
    };

    struct TreeWatch {
        TreeWatch(WindowId window, std::uint32_t message)
            : window(hwnd(window)), message(message) {}

        // On a thread of the pool: only posts.
        static void CALLBACK Changed(void* context, BOOLEAN) {
            const auto* watch = static_cast<const TreeWatch*>(context);
            PostMessageW(watch->window, watch->message, 0, 0);
        }

        HWND window;
        UINT message;
        // The key is closed first: closing it sets the event.
        OwnedHandle changed;
        Owned<HKEY, CloseRegistryKey> key;
        HANDLE wait = nullptr;
    };
};

} // namespace

std::unique_ptr<Registry> makeRegistry() {
    return std::make_unique<Win32Registry>();
}

} // namespace plat::win32
