#include "vcl/Buttons.h"

#include "platform/messages.h"
#include "vcl/AccessKey.h"

namespace vcl {

TButton::TButton(TForm* AOwner) : TWinControl(AOwner) {
    CreateControl(plat::ControlKind::PushButton, "");
}

void TButton::SetCaption(const std::string& value) {
    FCaption = value;
    plat::controls().setText(Handle(), value);
}

void TButton::Click() {
    if (OnClick)
        OnClick(this);
}

bool TButton::DialogChar(char key) {
    if (!IsAccel(key, FCaption))
        return false;
    Click();
    return true;
}

bool TButton::DialogKey(int key) {
    if (!((key == plat::vk::Return && Focused()) || (key == plat::vk::Escape && Cancel)))
        return false;
    Click();
    return true;
}

void TButton::Command(unsigned code) {
    if (code == plat::bn::Clicked)
        Click();
}

TCheckBox::TCheckBox(TForm* AOwner) : TWinControl(AOwner) {
    CreateControl(plat::ControlKind::CheckBox, "");
}

void TCheckBox::SetCaption(const std::string& value) {
    plat::controls().setText(Handle(), value);
}

bool TCheckBox::Checked() {
    return plat::controls().checked(Handle());
}

void TCheckBox::SetChecked(bool value) {
    plat::controls().setChecked(Handle(), value);
}

} // namespace vcl
