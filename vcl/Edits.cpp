#include "vcl/Edits.h"

#include "platform/messages.h"
#include "vcl/Forms.h"

namespace vcl {

TEdit::TEdit(TForm* AOwner) : TWinControl(AOwner) {
    CreateControl(plat::ControlKind::Edit, "");
}

TFont TEdit::ControlFont() const {
    return TrueTypeDesign(Parent()->Font);
}

std::string TEdit::Text() {
    return plat::controls().text(Handle());
}

void TEdit::SetText(const std::string& value) {
    plat::controls().setText(Handle(), value);
}

void TEdit::SetMaxLength(int value) {
    plat::controls().setMaxLength(Handle(), value);
}

void TEdit::SelectAll() {
    plat::controls().selectAll(Handle());
}

std::intptr_t TEdit::WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    const std::intptr_t result = TWinControl::WndProc(msg, wParam, lParam);
    // A click places the caret where it lands instead.
    if (msg == plat::msg::SetFocus && !plat::controls().keyDown(plat::vk::LeftButton))
        SelectAll();
    return result;
}

} // namespace vcl
