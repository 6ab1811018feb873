// The alert that screen readers hear at each show.
#include "moment_fixture.h"

namespace {

TEST_F(MomentTest, EachShowIsAnAlertNamedByThePopupText) {
    options(false, false);
    run({{30000, [&] { MainForm->Label1->SetCaption("Look away"); }}}, 130000);
    ASSERT_EQ(user.alerts.size(), 3u);
    EXPECT_EQ(user.alerts[0].caption, "Blinkora!");
    EXPECT_EQ(user.alerts[1].caption, "Look away");
    for (const auto& alert : user.alerts)
        EXPECT_EQ(alert.window, MainForm->Handle());
    // Borderless: no frame shows the window's text.
    EXPECT_EQ(win.find(MainForm->Handle())->params.kind, plat::WindowKind::Popup);
}

} // namespace
