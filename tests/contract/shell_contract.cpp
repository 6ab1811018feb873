// What the tray icon relies on from the shell's notification area; passes
// on the simulation and on the real system alike.
#include "backend.h"

#include "platform/messages.h"
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ShellContract : public testing::Test {
  protected:
    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Shell& shell = platform->shell();
    contract::Quiet handler;
    plat::WindowId window = 0;
    plat::NotifyIconData record;

    void SetUp() override {
        plat::WindowParams params;
        params.className = "TContractTray";
        window = platform->windows().createWindow(params, handler);
        record.window = window;
        record.flags = plat::nif::Message | plat::nif::Icon | plat::nif::Tip;
        record.callbackMessage = plat::msg::User + 1;
        std::strcpy(record.tip.data(), "Blinkora contract");
    }

    void TearDown() override {
        shell.notifyIcon(plat::nim::Delete, record);
        platform->windows().destroyWindow(window);
    }
};

TEST_F(ShellContract, AnIconIsAddedModifiedAndDeleted) {
    EXPECT_TRUE(shell.notifyIcon(plat::nim::Add, record));
    std::strcpy(record.tip.data(), "Blinkora contract, modified");
    EXPECT_TRUE(shell.notifyIcon(plat::nim::Modify, record));
    EXPECT_TRUE(shell.notifyIcon(plat::nim::Delete, record));
}

TEST_F(ShellContract, AnIconWithoutPictureOrTipIsAccepted) {
    record.tip[0] = '\0';
    EXPECT_TRUE(shell.notifyIcon(plat::nim::Add, record)) << "added before its picture is known";
    EXPECT_TRUE(shell.notifyIcon(plat::nim::Modify, record));
}

TEST_F(ShellContract, ADeletedIconIsGone) {
    ASSERT_TRUE(shell.notifyIcon(plat::nim::Add, record));
    ASSERT_TRUE(shell.notifyIcon(plat::nim::Delete, record));
    EXPECT_FALSE(shell.notifyIcon(plat::nim::Modify, record));
    EXPECT_FALSE(shell.notifyIcon(plat::nim::Delete, record));
}

} // namespace
