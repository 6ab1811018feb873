#include "platform/win32/inspection.h"

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace plat::win32 {

namespace {

class Win32Inspection final : public Inspection {
  public:
    bool isWindowVisible(WindowId window) override { return IsWindowVisible(hwnd(window)) != 0; }

    bool isTopmost(WindowId window) override {
        return (GetWindowLongPtrW(hwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }

    WindowId windowOwner(WindowId window) override {
        return windowId(GetWindow(hwnd(window), GW_OWNER));
    }

    long deleteKey(RegKey root, const std::string& path, std::uint32_t view) override {
        // RegDeleteKeyW cannot reach the other view.
        return RegDeleteKeyExW(registryKey(root), wideFromUtf8(path).c_str(), view, 0);
    }

    void setScreenReader(bool running) override {
        SystemParametersInfoW(SPI_SETSCREENREADER, running ? TRUE : FALSE, nullptr, 0);
    }
};

} // namespace

std::unique_ptr<Inspection> makeInspection() {
    return std::make_unique<Win32Inspection>();
}

} // namespace plat::win32
