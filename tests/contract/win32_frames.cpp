// The frames the real backend gives each kind of window, as the system
// sees them.
#include "backend.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class Win32Frames : public testing::Test {
  protected:
    plat::win32::Win32Platform platform;
    contract::Quiet handler;

    // The window's style and extended style.
    std::pair<LONG_PTR, LONG_PTR> Styles(plat::WindowKind kind) {
        plat::WindowParams params;
        params.kind = kind;
        params.className = "TFrameTest";
        params.bounds = {10, 10, 200, 100};
        const HWND window = plat::win32::hwnd(platform.windows().createWindow(params, handler));
        const std::pair styles{GetWindowLongPtrA(window, GWL_STYLE),
                               GetWindowLongPtrA(window, GWL_EXSTYLE)};
        DestroyWindow(window);
        return styles;
    }
};

TEST_F(Win32Frames, ADialogHasASingleFrameWithItsIconInTheCaption) {
    const auto [style, exStyle] = Styles(plat::WindowKind::Dialog);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_FALSE(exStyle & WS_EX_DLGMODALFRAME) << "the modal-dialog frame has no icon";
}

TEST_F(Win32Frames, AUtilityWindowIsAToolWindowAndTheOthersAreNot) {
    EXPECT_TRUE(Styles(plat::WindowKind::Utility).second & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(Styles(plat::WindowKind::Hidden).second & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(Styles(plat::WindowKind::Popup).second & WS_EX_TOOLWINDOW);
}

TEST_F(Win32Frames, APopupHasNoFrameAtAll) {
    const auto [style, exStyle] = Styles(plat::WindowKind::Popup);
    EXPECT_FALSE(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_FALSE(exStyle & WS_EX_DLGMODALFRAME);
}

} // namespace
