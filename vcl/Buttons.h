// Push buttons and check boxes.
#pragma once

#include "vcl/WinControls.h"

#include <string>

namespace vcl {

// A push button; '&' in its caption marks its accelerator. Enter presses it
// while it has the focus; Escape presses it anywhere in its form when it is
// the Cancel button.
class TButton : public TWinControl {
  public:
    explicit TButton(TForm* AOwner);

    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool Cancel = false;
    TNotifyEvent OnClick;
    void Click();

    bool DialogChar(char key) override;
    bool DialogKey(int key) override;

  protected:
    void Command(unsigned code) override;

  private:
    std::string FCaption;
};

class TCheckBox : public TWinControl {
  public:
    explicit TCheckBox(TForm* AOwner);

    void SetCaption(const std::string& value);
    bool Checked();
    void SetChecked(bool value);
};

} // namespace vcl
