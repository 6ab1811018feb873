// Simulated child controls and the scripted user's keyboard and mouse.
// The user's keys and clicks are posted to the queue, so they reach the
// program through its message loop as real input does.
#pragma once

#include "platform/controls.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace plat::sim {

class SimWindows;

// An edit field keeps its text as a wide one does: in UTF-16 units, which
// its selection and its limit count.
struct SimControl {
    ControlKind kind = ControlKind::Edit;
    std::u16string text;
    std::size_t selStart = 0; // the selection, or the caret when empty
    std::size_t selEnd = 0;
    std::size_t maxLength = 0; // 0: no limit
    bool checked = false;
    bool pressed = false;
    Font font;
};

class SimControls final : public Controls {
  public:
    explicit SimControls(SimWindows& win) : win_(win) {}

    WindowId createControl(const ControlParams& params, WindowHandler& handler) override;
    std::intptr_t callDefault(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    void setFont(WindowId control, const Font& font) override { at(control).font = font; }
    void setText(WindowId control, const std::string& text) override;
    std::string text(WindowId control) override;
    void setMaxLength(WindowId control, int length) override;
    void selectAll(WindowId control) override;
    void setChecked(WindowId control, bool checked) override { at(control).checked = checked; }
    bool checked(WindowId control) override { return at(control).checked; }
    void setFocus(WindowId window) override;
    WindowId focus() override;
    void setCapture(WindowId window) override { capture_ = window; }
    void releaseCapture() override { capture_ = 0; }
    bool keyDown(int virtualKey) override { return heldKeys.count(virtualKey) != 0; }
    void beep() override { ++beeps; }
    char decimalSeparator() override { return separator; }

    // --- the test's side ---

    const SimControl* find(WindowId control) const;
    WindowId capture() const { return capture_; }
    // The selected text of an edit field.
    std::string selection(WindowId control);

    // The scripted user; each posts what the keyboard or mouse would.
    void type(const std::string& text);     // characters into the focus, in UTF-16 units
    void press(int virtualKey, char c = 0); // a key, with the character it makes
    void pressAlt(char letter);             // Alt + a letter
    void paste(const std::string& text);    // into the focus, through the clipboard
    void mouseDown(WindowId window, Point at);
    void mouseUp(WindowId window, Point at);
    void click(WindowId window); // in the middle of the window

    std::set<int> heldKeys;
    // The system makes no control (as Windows' common controls 5.82 refuse
    // the calls a control is subclassed with).
    bool refuse = false;
    int beeps = 0;
    char separator = '.';
    std::string clipboard;

  private:
    SimControl& at(WindowId control);
    WindowId keyTarget();
    void insert(SimControl& edit, const std::u16string& text);
    void notifyClicked(WindowId control);
    std::intptr_t editDefault(WindowId window, SimControl& edit, std::uint32_t msg,
                              std::uintptr_t wParam);
    std::intptr_t buttonDefault(WindowId window, SimControl& button, std::uint32_t msg,
                                std::uintptr_t wParam);

    SimWindows& win_;
    std::map<WindowId, SimControl> controls_;
    WindowId focus_ = 0;
    WindowId capture_ = 0;
};

} // namespace plat::sim
