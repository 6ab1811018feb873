// No error ever leaves a window procedure: an error escaping a handler
// reaches the error report once, that handler ends there, and the program
// carries on.
#include "fixture.h"

#include "platform/messages.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t FailMessage = plat::msg::User + 1;

class FailingControl : public vcl::TControl {
  public:
    using TControl::TControl;
    void Paint(plat::Canvas& canvas) override {
        canvas.frameRect({1, 1, 8, 8}, 0, 1);
        throw vcl::Exception("Paint failed");
    }
};

// Fails in its paint and in its handler of FailMessage.
class FailingForm : public vcl::TForm {
  public:
    explicit FailingForm(vcl::TComponent* owner) : TForm(owner) {
        SetBounds({0, 0, 100, 100});
        new FailingControl(this);
    }
    int handled = 0;

  protected:
    std::intptr_t WndProc(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (msg == FailMessage) {
            ++handled;
            throw vcl::Exception("Message failed");
        }
        return TForm::WndProc(msg, wParam, lParam);
    }
};

class BarrierTest : public SimTest {
  protected:
    FailingForm* form = nullptr;

    void SetUp() override {
        app.SetTitle("Blinkora");
        app.CreateForm(form);
    }
};

TEST_F(BarrierTest, AnErrorInAPaintEndsThatPaintAndIsReportedOnce) {
    form->Show();
    for (int paint = 1; paint <= 2; ++paint) {
        const std::vector<plat::sim::DrawOp> ops = win.paint(form->Handle());
        ASSERT_EQ(ops.size(), 2u) << "the ground, then the control up to its error";
        EXPECT_EQ(ops[1].kind, plat::sim::DrawOp::Frame);
        EXPECT_EQ(reports(), std::vector<std::string>(paint, "Paint failed."));
    }
}

TEST_F(BarrierTest, AnErrorInAFormsMessageHandlerIsReportedOnceAndTheLoopGoesOn) {
    bool after = false;
    win.then([&] { win.postMessage(form->Handle(), FailMessage, 0, 0); });
    win.thenWait(1);
    win.then([&] { after = true; });
    app.Run();
    EXPECT_TRUE(after);
    EXPECT_EQ(form->handled, 1);
    EXPECT_EQ(reports(), std::vector<std::string>{"Message failed."});
}

TEST_F(BarrierTest, AnErrorInsideANestedModalLoopIsReportedThereAndThatLoopGoesOn) {
    FailingForm* dialog = nullptr;
    vcl::CreateForm(form, dialog);
    win.then([&] { win.postMessage(dialog->Handle(), FailMessage, 0, 0); });
    win.then([&] {
        EXPECT_EQ(reports(), std::vector<std::string>{"Message failed."});
        EXPECT_TRUE(dialog->Visible()) << "the dialog is still open";
        win.postMessage(dialog->Handle(), plat::msg::Close, 0, 0);
    });
    EXPECT_EQ(dialog->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(dialog->handled, 1);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_FALSE(app.Terminated()) << "closed by the user, not by the script's end";
}

TEST_F(BarrierTest, WhatIsThrownThatIsNoErrorIsReportedToo) {
    vcl::Guarded([] { throw 42; });
    vcl::Guarded([] { throw std::runtime_error("From the library"); });
    EXPECT_EQ(reports(), (std::vector<std::string>{"Unknown error.", "From the library."}));
}

} // namespace
