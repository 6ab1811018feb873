// Child windows of a form: the system's edit fields, push buttons and check
// boxes, keyboard focus and mouse capture. A control's
// messages go to its handler first; the handler passes on what it does not
// handle itself to callDefault, the control's own system behaviour.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace plat {

enum class ControlKind { Edit, PushButton, CheckBox };

struct ControlParams {
    ControlKind kind = ControlKind::Edit;
    WindowId parent = 0;
    Rect bounds; // in the parent's client area
    std::string text;
    Font font;
};

class Controls {
  public:
    virtual ~Controls() = default;

    // A visible child control; 0 when it cannot be made. Destroyed with
    // Windows::destroyWindow or with its parent.
    virtual WindowId createControl(const ControlParams& params, WindowHandler& handler) = 0;
    // The system's own handling of a message for a control or a child window.
    virtual std::intptr_t callDefault(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;

    // The font the control draws its text in from now on.
    virtual void setFont(WindowId control, const Font& font) = 0;
    virtual void setText(WindowId control, const std::string& text) = 0;
    virtual std::string text(WindowId control) = 0;
    // The most characters the user can type or paste; text set by the
    // program is not cut.
    virtual void setMaxLength(WindowId control, int length) = 0;
    virtual void selectAll(WindowId control) = 0;
    virtual void setChecked(WindowId control, bool checked) = 0;
    virtual bool checked(WindowId control) = 0;

    virtual void setFocus(WindowId window) = 0;
    virtual WindowId focus() = 0;
    virtual void setCapture(WindowId window) = 0;
    virtual void releaseCapture() = 0;
    // Whether a key (virtual-key code) or mouse button is held down now.
    virtual bool keyDown(int virtualKey) = 0;
    virtual void beep() = 0;
    // The decimal separator of the user's locale.
    virtual char decimalSeparator() = 0;
};

} // namespace plat
