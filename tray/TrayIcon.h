// An icon with a tool-tip in the notification area of the task bar, whose
// right-click opens a menu: the program's only control.
#pragma once

#include "platform/messages.h"
#include "platform/shell.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"

#include <cstdint>
#include <string>

inline constexpr std::uint32_t TRAYMSG_CALLBACK = plat::msg::User + 1;   // from the shell
inline constexpr std::uint32_t TRAYMSG_TIPREFRESH = plat::msg::User + 2; // posted to itself

class TTrayIcon : public vcl::TComponent {
  public:
    explicit TTrayIcon(vcl::TComponent* AOwner);
    ~TTrayIcon() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    const vcl::TIcon& Icon() const { return FIcon; }
    void SetIcon(const vcl::TIcon& value);
    const std::string& ToolTip() const { return FToolTip; }
    void SetToolTip(const std::string& value);
    // Whether a visual designer shows the icon while the owner is edited;
    // this library has no designer, so a write does nothing.
    bool ShowDesigning() const { return false; }
    void SetShowDesigning(bool) {}
    vcl::TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(vcl::TPopupMenu* value) { FPopupMenu = value; }

    // The shell tells a double click as press, release, double click,
    // release: OnClick, OnDblClick, OnClick.
    vcl::TNotifyEvent OnClick;
    vcl::TNotifyEvent OnDblClick;
    // After the menu has closed (or with no menu), at the cursor as it was
    // when the release was handled.
    vcl::TMouseEvent OnRightClick;

    // The pointer moves over the icon: the tip may be brought up to date
    // before the shell shows it.
    vcl::TNotifyEvent OnMouseMove;

    void Notification(vcl::TComponent* AComponent) override;

  private:
    void PrepareNotifyRecord();
    bool ShellAddIcon();
    bool ShellModifyIcon();
    bool ShellDeleteIcon();
    // The wanted icon shown, whether the shell still has it or not; tried
    // again until the notification area takes it: at log-on a program may
    // start before the shell has made the area.
    void EnsureShown();
    std::intptr_t TrayWindowProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);
    void RightButtonReleased();

    plat::NotifyIconData FNotifyRecord;
    vcl::TIcon FIcon;
    std::string FToolTip;
    vcl::TUtilWindow FUtilWindow;
    bool FActive = false;
    vcl::TPopupMenu* FPopupMenu = nullptr; // not owned
    std::uint32_t FTaskbarCreated;         // the shell's "area re-created" message
};
