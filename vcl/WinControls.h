// Controls with a window of their own inside their form: keyboard focus,
// tab order and the keys that move around a dialog.
#pragma once

#include "platform/controls.h"
#include "platform/messages.h"
#include "vcl/Controls.h"

#include <cstdint>
#include <string>

namespace vcl {

// A control's notification (msg::Command), sent back to the control under
// a number of the library's own, above the system's messages.
inline constexpr std::uint32_t CN_BASE = 0xBC00;
inline constexpr std::uint32_t CN_COMMAND = CN_BASE + plat::msg::Command;

class TWinControl : public TControl, protected TWindowEntry {
  public:
    explicit TWinControl(TForm* AOwner);
    ~TWinControl() override;

    plat::WindowId Handle() const { return FHandle; }
    void SetBounds(const plat::Rect& bounds) override;
    // Windowed controls draw themselves in their own windows.
    void Paint(plat::Canvas&) override {}
    // A system control takes its form's font anew.
    void UpdateFont();

    int TabOrder = 0;
    bool TabStop = true;
    bool CanFocus();
    bool Focused();
    void SetFocus();

    // Typed characters go to the control, not to the dialog's accelerators.
    virtual bool WantsChars() const { return false; }
    // The accelerator letter (with Alt, or alone where the focused control
    // takes no characters); true when the control took it.
    virtual bool DialogChar(char) { return false; }
    // Escape or Enter; true when the control took it.
    virtual bool DialogKey(int) { return false; }

  protected:
    // Makes the system control, in its ControlFont.
    void CreateControl(plat::ControlKind kind, const std::string& text);
    // Makes a window that the control paints itself.
    void CreateCustom(const std::string& className);

    // Where the control's window goes, in its form's client area.
    virtual plat::Rect WindowBounds() const { return BoundsRect(); }
    // The font of a system control: its form's.
    virtual TFont ControlFont() const;
    virtual std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t Default(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
    virtual void DoExit() {}
    virtual void Command(unsigned) {}

  private:
    std::intptr_t HandleWindowMessage(plat::WindowId window, std::uint32_t msg,
                                      std::uintptr_t wParam, std::intptr_t lParam) final;
    void Register(plat::WindowId window);

    plat::WindowId FHandle = 0;
    bool FSystemControl = false;
};

// The windowed control that owns window, if any.
TWinControl* FindControl(plat::WindowId window);
// Every system control of the form takes the form's font anew.
void UpdateControlFonts(TForm& form);
// Focuses the form's first control in tab order.
void SelectFirst(TForm& form);
// Moves the focus to the next (or previous) control in tab order.
void SelectNext(TForm& form, TWinControl* current, bool forward);
// The dialog keys of the message loop: Tab, Shift+Tab, Escape, Enter and
// the accelerators. True when the message was taken and must not be
// dispatched.
bool HandleDialogMessage(const plat::Message& msg);

} // namespace vcl
