#include "tray/TrayIcon.h"

#include "platform/messages.h"
#include "platform/utf8.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <string>

namespace {
// With its zero byte the tip fills at most 63 of the record's 64 bytes.
constexpr std::size_t MaxToolTip = 62;

constexpr std::uintptr_t AddRetryTimer = 1;
constexpr std::uint32_t AddRetryInterval = 1000; // ms
} // namespace

TTrayIcon::TTrayIcon(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner),
      FUtilWindow(vcl::AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
          return TrayWindowProc(m, w, l);
      })),
      FTaskbarCreated(plat::windows().registerWindowMessage("TaskbarCreated")) {
    // The shell runs at the user's integrity, below an elevated copy's.
    plat::windows().admitMessage(FUtilWindow.Handle(), FTaskbarCreated);
}

TTrayIcon::~TTrayIcon() {
    if (FActive)
        ShellDeleteIcon();
}

void TTrayIcon::SetActive(bool value) {
    if (value == FActive)
        return;
    FActive = value;
    if (value)
        ShellAddIcon();
    else
        ShellDeleteIcon();
}

void TTrayIcon::SetIcon(const vcl::TIcon& value) {
    if (&value == &FIcon)
        return;
    FIcon = value;
    ShellModifyIcon();
}

void TTrayIcon::SetToolTip(const std::string& value) {
    FToolTip = plat::cutUtf8(value, MaxToolTip);
    ShellModifyIcon();
}

void TTrayIcon::Notification(vcl::TComponent* AComponent) {
    vcl::TComponent::Notification(AComponent);
    if (AComponent == FPopupMenu)
        FPopupMenu = nullptr;
}

void TTrayIcon::PrepareNotifyRecord() {
    FNotifyRecord.window = FUtilWindow.Handle();
    FNotifyRecord.id = 0;
    FNotifyRecord.flags = plat::nif::Message | plat::nif::Icon | plat::nif::Tip;
    // The picture at the system's small-icon size, crisp at every DPI.
    const int dpi = plat::windows().windowDpi(FUtilWindow.Handle());
    FNotifyRecord.icon =
        FIcon.HandleOfSize(plat::windows().systemMetric(plat::sm::SmallIconWidth, dpi));
    // Only the tip and its zero byte are written; the bytes behind stay.
    auto end = std::copy(FToolTip.begin(), FToolTip.end(), FNotifyRecord.tip.begin());
    *end = '\0';
    FNotifyRecord.callbackMessage = TRAYMSG_CALLBACK;
}

bool TTrayIcon::ShellAddIcon() {
    PrepareNotifyRecord();
    const bool added = plat::shell().notifyIcon(plat::nim::Add, FNotifyRecord);
    // An owner may make the icon active before it sets the tip: the tip is
    // sent once more when the message loop runs, so it is never left out.
    if (FToolTip.empty())
        plat::windows().postMessage(FUtilWindow.Handle(), TRAYMSG_TIPREFRESH, 0, 0);
    if (!added)
        plat::windows().setTimer(FUtilWindow.Handle(), AddRetryTimer, AddRetryInterval);
    return added;
}

void TTrayIcon::EnsureShown() {
    // A modify that succeeds finds the icon there already.
    if (!FActive || ShellModifyIcon() || ShellAddIcon())
        plat::windows().killTimer(FUtilWindow.Handle(), AddRetryTimer);
}

bool TTrayIcon::ShellModifyIcon() {
    PrepareNotifyRecord();
    if (!FActive)
        return true;
    return plat::shell().notifyIcon(plat::nim::Modify, FNotifyRecord);
}

bool TTrayIcon::ShellDeleteIcon() {
    return plat::shell().notifyIcon(plat::nim::Delete, FNotifyRecord);
}

std::intptr_t TTrayIcon::TrayWindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                        std::intptr_t LParam) {
    switch (Msg) {
    case TRAYMSG_TIPREFRESH:
        SetToolTip(FToolTip);
        return 0;
    case TRAYMSG_CALLBACK:
        if (LParam == plat::msg::LButtonUp && OnClick)
            OnClick(this);
        else if (LParam == plat::msg::LButtonDblClk && OnDblClick)
            OnDblClick(this);
        else if (LParam == plat::msg::RButtonUp)
            RightButtonReleased();
        else if (LParam == plat::msg::MouseMove && OnMouseMove)
            OnMouseMove(this);
        return 0;
    case plat::msg::Timer:
        EnsureShown();
        return 0;
    case plat::msg::DpiChanged:
        ShellModifyIcon(); // a picture of the new size
        return 0;
    default:
        // A restarted shell has forgotten the icon: the program's only
        // control must not vanish with it. Windows 10 may send this at a DPI
        // change too, the icon still there: a modify finds it.
        if (Msg == FTaskbarCreated)
            EnsureShown();
        return plat::windows().defWindowProc(FUtilWindow.Handle(), Msg, WParam, LParam);
    }
}

void TTrayIcon::RightButtonReleased() {
    const plat::Point at = plat::windows().cursorPos();
    if (FPopupMenu) {
        // The menu's own window in front, as the system asks of a menu that
        // must close when the user clicks elsewhere.
        plat::windows().setForegroundWindow(FPopupMenu->WindowHandle());
        vcl::Application->ProcessMessages();
        // The messages just handled may have destroyed the menu.
        if (FPopupMenu)
            FPopupMenu->Popup(at.x, at.y);
    }
    if (OnRightClick)
        OnRightClick(this, vcl::TMouseButton::mbRight, 0, at.x, at.y);
}
