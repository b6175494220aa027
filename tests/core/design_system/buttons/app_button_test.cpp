/*
 * Puts an AppButton in a real shown window and checks its enabled state, tap count, accessibility
 * data, loading fade and size. The tests drive the button through its setters and a simulated
 * click, then read the result from its getters and from Qt. Animation time is set by hand, so
 * nothing waits on the clock. The reduce-motion setting is shared by the whole process, so the
 * test that turns it on turns it off again.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_motion_policy.h"

#include "support/widget_events.h"
#include <QAccessible>

#include <QApplication>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A window holding one button, sized to a window width.
struct ButtonWindow {
    QWidget window;
    AppButton *button;

    // The layout makes the button a child of the window, so the button is deleted with this
    // struct. Events are processed before returning, so callers can read real geometry at once.
    explicit ButtonWindow(AppButton *b, int width = 800) : button(b)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addStretch(1);
        window.resize(width, 300);
        window.show();
        QApplication::processEvents();
    }
};

TEST(AppButton, EnabledOnlyWithActionAndNotLoading)
{
    int taps = 0;
    const struct {
        bool action;
        bool loading;
        bool enabled;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << c.loading);
        // A null function stands for a button without an action.
        ButtonWindow w(new PrimaryButton(u"ذخیره"_s, c.action ? std::function<void()>([&] { ++taps; }) : nullptr));
        w.button->setLoading(c.loading);
        EXPECT_EQ(w.button->isEnabled(), c.enabled);
        EXPECT_EQ(w.button->showsProgressIndicator(), c.loading);
        // The counter runs on across the cases, so each case compares only its own difference.
        const int before = taps;
        testing::clickWidget(w.button);
        EXPECT_EQ(taps - before, c.enabled ? 1 : 0);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w.button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), u"ذخیره"_s);
        EXPECT_EQ(accessible->state().disabled, !c.enabled);
    }
}

TEST(AppButton, LoadingCrossFade_150msOrAtOnceUnderReducedMotion)
{
    ButtonWindow w(new SecondaryButton(u"ادامه"_s, [] {}));
    w.button->setLoading(true);
    EXPECT_EQ(w.button->loadingFade(), 0.0); // fading in
    auto *fade = w.button->findChild<QVariantAnimation *>(u"loadingFade"_s);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 150);
    // Half of 150 ms gives a fade of 0.5, set directly instead of waiting.
    fade->setCurrentTime(75);
    EXPECT_NEAR(w.button->loadingFade(), 0.5, 0.01);
    fade->setCurrentTime(150);
    EXPECT_EQ(w.button->loadingFade(), 1.0);

    AppMotionPolicy::setPlatformReduceMotion(true);
    w.button->setLoading(false);
    EXPECT_EQ(w.button->loadingFade(), 0.0);
    w.button->setLoading(true);
    EXPECT_EQ(w.button->loadingFade(), 1.0);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST(AppButton, MinimumHeightFollowsWindowClass)
{
    const struct {
        int windowWidth;
        int height;
    } cases[] = {{500, 48}, {800, 46}, {1300, 44}, {1600, 44}};
    // One button goes through all widths, so the height has to follow a live resize and not just
    // the first layout.
    ButtonWindow w(new PrimaryButton(u"ثبت"_s, [] {}), 500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        w.window.resize(c.windowWidth, 300);
        QApplication::processEvents();
        EXPECT_EQ(w.button->minimumControlHeight(), c.height);
        EXPECT_EQ(w.button->height(), c.height);
    }
}

TEST(AppButton, FullWidthStretchesElseNoWiderThanNeeded)
{
    ButtonWindow w(new PrimaryButton(u"ثبت"_s, [] {}), 800);
    // The 800 wide window less the layout margin on both sides, taking the right margin as equal
    // to the left.
    EXPECT_EQ(w.button->width(), w.window.width() - 2 * w.window.layout()->contentsMargins().left());
    w.button->setFullWidth(false);
    QApplication::processEvents();
    EXPECT_EQ(w.button->width(), w.button->sizeHint().width());
    // Padding 24 on each side of the label; an icon adds 20 + 8.
    const int plain = w.button->sizeHint().width();
    w.button->setIconName(u"replay_rounded"_s);
    EXPECT_EQ(w.button->sizeHint().width(), plain + 28);
}

} // namespace
} // namespace vevuvi
