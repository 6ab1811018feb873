#include "platform/sim/controls.h"

#include "platform/messages.h"
#include "platform/sim/sim.h"
#include "platform/sim/text.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace plat::sim {

namespace {

const char* className(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
        return "Button";
    }
    return "";
}

} // namespace

SimControl& SimControls::at(WindowId control) {
    auto it = controls_.find(control);
    if (it == controls_.end() || !win_.windowExists(control))
        throw std::logic_error("no such control");
    return it->second;
}

const SimControl* SimControls::find(WindowId control) const {
    auto it = controls_.find(control);
    return it == controls_.end() || !win_.windowExists(control) ? nullptr : &it->second;
}

WindowId SimControls::createControl(const ControlParams& params, WindowHandler& handler) {
    if (refuse)
        return 0;
    WindowParams window;
    window.kind = WindowKind::Child;
    window.className = className(params.kind);
    window.caption = params.text;
    window.owner = params.parent;
    window.bounds = params.bounds;
    // The system makes the control; its handler takes over once it is made.
    const WindowId id = win_.createWindow(window, SimWindows::systemHandler());
    win_.subclass(id, handler);
    // Forget the controls whose windows are gone, so that a long run of
    // dialogs does not pile them up.
    std::erase_if(controls_, [this](const auto& entry) { return !win_.windowExists(entry.first); });
    SimControl& control = controls_[id];
    control.kind = params.kind;
    control.text = utf16FromUtf8(params.text);
    control.font = params.font;
    return id;
}

void SimControls::setText(WindowId control, const std::string& text) {
    SimControl& c = at(control);
    c.text = utf16FromUtf8(text);
    c.selStart = c.selEnd = 0;
}

std::string SimControls::text(WindowId control) {
    return utf8FromUtf16(at(control).text);
}

void SimControls::setMaxLength(WindowId control, int length) {
    at(control).maxLength = static_cast<std::size_t>(std::max(length, 0));
}

void SimControls::selectAll(WindowId control) {
    SimControl& c = at(control);
    c.selStart = 0;
    c.selEnd = c.text.size();
}

std::string SimControls::selection(WindowId control) {
    const SimControl& c = at(control);
    return utf8FromUtf16(c.text.substr(c.selStart, c.selEnd - c.selStart));
}

WindowId SimControls::focus() {
    if (focus_ != 0 && !win_.windowExists(focus_))
        focus_ = 0;
    return focus_;
}

void SimControls::setFocus(WindowId window) {
    const WindowId old = focus();
    if (window == old || (window != 0 && !win_.windowExists(window)))
        return;
    focus_ = window;
    if (old != 0)
        win_.sendMessage(old, msg::KillFocus, window, 0);
    if (window != 0)
        win_.sendMessage(window, msg::SetFocus, old, 0);
}

std::intptr_t SimControls::callDefault(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    auto it = controls_.find(window);
    if (it == controls_.end())
        return win_.defWindowProc(window, msg, wParam, lParam);
    SimControl& control = it->second;
    return control.kind == ControlKind::Edit ? editDefault(window, control, msg, wParam)
                                             : buttonDefault(window, control, msg, wParam);
}

void SimControls::insert(SimControl& edit, const std::u16string& text) {
    std::u16string piece = text;
    if (edit.maxLength != 0) {
        const std::size_t kept = edit.text.size() - (edit.selEnd - edit.selStart);
        piece.resize(std::min(piece.size(), edit.maxLength - std::min(kept, edit.maxLength)));
    }
    edit.text.replace(edit.selStart, edit.selEnd - edit.selStart, piece);
    edit.selStart = edit.selEnd = edit.selStart + piece.size();
}

std::intptr_t SimControls::editDefault(WindowId window, SimControl& edit, std::uint32_t msg,
                                       std::uintptr_t wParam) {
    switch (msg) {
    case msg::Char: {
        const auto unit = static_cast<char16_t>(wParam);
        if (unit == u'\b') {
            if (edit.selStart == edit.selEnd && edit.selStart > 0)
                --edit.selStart;
            insert(edit, u"");
        } else if (unit >= u' ') {
            insert(edit, std::u16string(1, unit));
        }
        return 0;
    }
    case msg::Paste:
        insert(edit, utf16FromUtf8(clipboard));
        return 0;
    case msg::Cut:
        clipboard = utf8FromUtf16(edit.text.substr(edit.selStart, edit.selEnd - edit.selStart));
        insert(edit, u"");
        return 0;
    case msg::LButtonDown:
        setFocus(window);
        edit.selStart = edit.selEnd = edit.text.size();
        return 0;
    default:
        return 0;
    }
}

std::intptr_t SimControls::buttonDefault(WindowId window, SimControl& button, std::uint32_t msg,
                                         std::uintptr_t) {
    switch (msg) {
    case msg::LButtonDown:
        setFocus(window);
        capture_ = window;
        button.pressed = true;
        return 0;
    case msg::LButtonUp:
        if (!button.pressed)
            return 0;
        button.pressed = false;
        capture_ = 0;
        if (button.kind == ControlKind::CheckBox)
            button.checked = !button.checked;
        notifyClicked(window);
        return 0;
    default:
        return 0;
    }
}

void SimControls::notifyClicked(WindowId control) {
    const SimWindow* w = win_.find(control);
    win_.sendMessage(w->params.owner, msg::Command, MakeWParam(0, bn::Clicked),
                     static_cast<std::intptr_t>(control));
}

WindowId SimControls::keyTarget() {
    const WindowId target = focus();
    return target != 0 ? target : win_.activeWindow();
}

void SimControls::type(const std::string& text) {
    const WindowId target = keyTarget();
    for (const char16_t unit : utf16FromUtf8(text)) {
        // A key of its own for ASCII; the rest only as characters, as an
        // input method gives them.
        if (unit < 0x80)
            win_.postMessage(target, msg::KeyDown, static_cast<std::uintptr_t>(std::toupper(unit)),
                             0);
        win_.postMessage(target, msg::Char, unit, 0);
    }
}

void SimControls::press(int virtualKey, char c) {
    const WindowId target = keyTarget();
    win_.postMessage(target, msg::KeyDown, static_cast<std::uintptr_t>(virtualKey), 0);
    if (c != 0)
        win_.postMessage(target, msg::Char, static_cast<unsigned char>(c), 0);
}

void SimControls::pressAlt(char letter) {
    const WindowId target = keyTarget();
    const auto upper = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    const auto lower = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(letter)));
    win_.postMessage(target, msg::SysKeyDown, upper, 0);
    win_.postMessage(target, msg::SysChar, lower, 0);
}

void SimControls::paste(const std::string& text) {
    clipboard = text;
    win_.postMessage(keyTarget(), msg::Paste, 0, 0);
}

void SimControls::mouseDown(WindowId window, Point at) {
    heldKeys.insert(vk::LeftButton);
    win_.postMessage(window, msg::LButtonDown, 1, PointParam(at));
}

void SimControls::mouseUp(WindowId window, Point at) {
    heldKeys.erase(vk::LeftButton);
    win_.postMessage(window, msg::LButtonUp, 0, PointParam(at));
}

void SimControls::click(WindowId window) {
    const Rect bounds = win_.windowBounds(window);
    const Point middle{bounds.width / 2, bounds.height / 2};
    mouseDown(window, middle);
    mouseUp(window, middle);
}

} // namespace plat::sim
