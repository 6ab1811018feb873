#include "vcl/Spin.h"

#include "platform/messages.h"
#include "vcl/Forms.h"
#include "vcl/Panels.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace vcl {

namespace {

constexpr std::uintptr_t RepeatTimer = 1;
constexpr TColor clBtnText = 0x80000012;

// A signed 32-bit whole number in decimal, with an optional sign, and
// nothing else.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{1} << 31)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A small solid triangle pointing up or down, centred in r, rows high.
void Arrow(plat::Canvas& canvas, const plat::Rect& r, bool up, int rows) {
    const int cx = r.left + r.width / 2;
    const int top = r.top + (r.height - rows) / 2;
    for (int row = 0; row < rows; ++row) {
        const int half = up ? row : rows - 1 - row;
        canvas.fillRect({cx - half, top + row, 2 * half + 1, 1}, ColorToRGB(clBtnText));
    }
}

} // namespace

// --- TSpinEdit ---

TSpinEdit::TSpinEdit(TForm* AOwner) : TEdit(AOwner), FButton(new TSpinButton(AOwner, *this)) {
    FButton->TabStop = false;
}

std::int32_t TSpinEdit::Value() {
    return ParseInt(Text()).value_or(MinValue);
}

void TSpinEdit::SetValue(std::int64_t value) {
    SetText(std::to_string(Clamp(value)));
}

void TSpinEdit::Step(int direction) {
    SetValue(std::int64_t{Value()} + std::int64_t{direction} * Increment);
}

std::int32_t TSpinEdit::Clamp(std::int64_t value) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, MinValue, MaxValue));
}

void TSpinEdit::SetBounds(const plat::Rect& bounds) {
    TEdit::SetBounds(bounds);
    const int button = Parent()->ScaleValue(TSpinButton::ButtonWidth);
    FButton->SetBounds({bounds.left + bounds.width - button, bounds.top, button, bounds.height});
}

plat::Rect TSpinEdit::WindowBounds() const {
    const plat::Rect b = BoundsRect();
    return {b.left, b.top, std::max(0, b.width - Parent()->ScaleValue(TSpinButton::ButtonWidth)),
            b.height};
}

bool TSpinEdit::IsValidChar(std::uintptr_t unit) {
    // A digit of another script is no number here.
    if (unit >= 0x80)
        return false;
    const auto key = static_cast<char>(unit);
    if (std::isdigit(static_cast<unsigned char>(key)) || key == '+' || key == '-' ||
        key == plat::controls().decimalSeparator())
        return true;
    return key < ' ' && key != '\r';
}

std::intptr_t TSpinEdit::WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == plat::msg::KeyDown && (wParam == plat::vk::Up || wParam == plat::vk::Down)) {
        Step(wParam == plat::vk::Up ? 1 : -1);
        return 0;
    }
    if (msg == plat::msg::Char && !IsValidChar(wParam)) {
        plat::controls().beep();
        return 0;
    }
    return TEdit::WndProc(msg, wParam, lParam);
}

void TSpinEdit::DoExit() {
    ClampValue();
}

void TSpinEdit::ClampValue() {
    const std::int32_t value = Value();
    if (Clamp(value) != value)
        SetValue(value);
}

// --- TSpinButton ---

TSpinButton::TSpinButton(TForm* AOwner, TSpinEdit& field) : TWinControl(AOwner), FField(field) {
    CreateCustom("TSpinButton");
}

std::intptr_t TSpinButton::WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (msg) {
    case plat::msg::LButtonDown: {
        FDirection = plat::PointOf(lParam).y < Height() / 2 ? 1 : -1;
        plat::controls().setCapture(Handle());
        if (!FField.Focused())
            FField.SetFocus();
        plat::windows().setTimer(Handle(), RepeatTimer, InitialRepeat);
        plat::windows().invalidate(Handle());
        FField.Step(FDirection);
        return 0;
    }
    case plat::msg::Timer:
        if (FDirection != 0) {
            plat::windows().setTimer(Handle(), RepeatTimer, Repeat);
            FField.Step(FDirection);
        }
        return 0;
    case plat::msg::LButtonUp:
        Release();
        return 0;
    default:
        return TWinControl::WndProc(msg, wParam, lParam);
    }
}

void TSpinButton::Release() {
    plat::windows().killTimer(Handle(), RepeatTimer);
    if (FDirection != 0)
        plat::controls().releaseCapture();
    FDirection = 0;
    plat::windows().invalidate(Handle());
}

void TSpinButton::PaintWindow(plat::Canvas& canvas) {
    const int w = Width();
    const int upper = Height() / 2;
    const plat::Rect halves[] = {{0, 0, w, upper}, {0, upper, w, Height() - upper}};
    for (int i = 0; i < 2; ++i) {
        const bool pressed = FDirection == (i == 0 ? 1 : -1);
        canvas.fillRect(halves[i], ColorToRGB(clBtnFace));
        Frame3D(canvas, halves[i], pressed ? clBtnShadow : clBtnHighlight,
                pressed ? clBtnHighlight : clBtnShadow);
        Arrow(canvas, halves[i], i == 0, Parent()->ScaleValue(3));
    }
}

} // namespace vcl
