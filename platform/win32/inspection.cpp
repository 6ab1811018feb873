#include "platform/win32/inspection.h"

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace plat::win32 {

namespace {

class Win32Inspection final : public Inspection {
  public:
    bool isWindowVisible(WindowId window) override { return IsWindowVisible(hwnd(window)) != 0; }

    bool isTopmost(WindowId window) override {
        return (GetWindowLongPtrA(hwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }

    WindowId windowOwner(WindowId window) override {
        return windowId(GetWindow(hwnd(window), GW_OWNER));
    }

    long deleteKey(RegKey root, const std::string& path) override {
        return RegDeleteKeyA(registryKey(root), path.c_str());
    }

    long queryString(RegKey key, const std::string& name, std::string& text) override {
        const std::wstring wideName = wideFromUtf8(name);
        DWORD size = 0;
        LONG result =
            RegQueryValueExW(registryKey(key), wideName.c_str(), nullptr, nullptr, nullptr, &size);
        if (result != ERROR_SUCCESS)
            return result;
        // Room for a null the stored data may lack.
        std::wstring wide(size / sizeof(wchar_t) + 1, L'\0');
        result = RegQueryValueExW(registryKey(key), wideName.c_str(), nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(wide.data()), &size);
        if (result == ERROR_SUCCESS)
            text = utf8FromWide(wide.substr(0, wide.find(L'\0')));
        return result;
    }
};

} // namespace

std::unique_ptr<Inspection> makeInspection() {
    return std::make_unique<Win32Inspection>();
}

} // namespace plat::win32
