/*
 * Checks the empty, error and loading views: their sizes, colours, texts and accessible names, and
 * when their buttons exist. Views are built directly with different arguments and then asked for
 * their parts. Expected colours are taken from the applied theme's scheme, so the tests follow the
 * palette and fix only the role and the opacity. Where a click, a width or a pixel matters, the
 * view is first given a size.
 */
#include "core/design_system/states/state_views.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include "support/widget_events.h"

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class StateViewsTest : public ::testing::Test {
protected:
    // The theme has to be in place before a view is built, since the expected colours are read
    // from the same current theme.
    void SetUp() override { AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal)); }
    const AppColorScheme &scheme() const { return AppTheme::current()->colorScheme; }
};

TEST_F(StateViewsTest, EmptyState_SizesTextsAndButtonOnlyWithBoth)
{
    // Counts across all the cases. Just the first one yields a button to click, so the total of 1
    // is also the count for that click.
    int runs = 0;
    const auto action = [&] { ++runs; };
    const struct {
        std::optional<QString> label;
        bool withAction;
        bool button;
    } cases[] = {{u"افزودن"_s, true, true},
                 {u"افزودن"_s, false, false},
                 {std::nullopt, true, false},
                 {std::nullopt, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.label.has_value() << c.withAction);
        // A null std::function stands for a missing action. A label without an action, or an
        // action without a label, gives no button, so there is never a dead or a nameless one.
        EmptyState view(u"کاری نیست"_s, u"یک کار بساز"_s, u"checklist_rounded"_s, c.label,
                        c.withAction ? std::function<void()>(action) : nullptr);
        EXPECT_EQ(view.actionButton() != nullptr, c.button);
        EXPECT_EQ(view.iconCircle()->diameter(), 84);
        EXPECT_EQ(view.iconCircle()->iconSize(), 40);
        EXPECT_EQ(view.iconCircle()->circleColor(), withOpacity(*scheme().primaryContainer, 0.70));
        EXPECT_EQ(view.iconCircle()->iconColor(), scheme().onPrimaryContainer);
        EXPECT_EQ(view.titleText()->text(), u"کاری نیست"_s);
        EXPECT_EQ(view.titleText()->role(), TypeRole::titleMedium);
        EXPECT_EQ(view.messageText()->effectiveStyle().color, scheme().onSurfaceVariant);
        // Title and message are joined into one name, so a screen reader gets both from the view
        // itself.
        EXPECT_EQ(view.accessibleName(), u"کاری نیست. یک کار بساز"_s);
        EXPECT_EQ(view.layout()->contentsMargins(), QMargins(32, 32, 32, 32));
        if (view.actionButton()) {
            // The button needs real geometry and visibility before it can be clicked.
            view.resize(500, 500);
            view.show();
            QApplication::processEvents();
            testing::clickWidget(view.actionButton());
            EXPECT_EQ(runs, 1);
        }
    }
}

TEST_F(StateViewsTest, ErrorState_CompactAndFullSizes)
{
    const struct {
        bool compact;
        int padding;
        double circle;
        double icon;
    } cases[] = {{true, 16, 60, 30}, {false, 32, 80, 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.compact);
        ErrorState view(
            u"خطا"_s, u"دوباره تلاش کن"_s, u"تلاش دوباره"_s, [] {}, c.compact);
        EXPECT_EQ(view.layout()->contentsMargins(), QMargins(c.padding, c.padding, c.padding, c.padding));
        EXPECT_EQ(view.iconCircle()->diameter(), c.circle);
        EXPECT_EQ(view.iconCircle()->iconSize(), c.icon);
        EXPECT_EQ(view.iconCircle()->iconName(), u"error_outline_rounded"_s);
        EXPECT_EQ(view.iconCircle()->circleColor(), scheme().errorContainer);
        EXPECT_EQ(view.iconCircle()->iconColor(), scheme().onErrorContainer);
        ASSERT_NE(view.retryButton(), nullptr);
        EXPECT_EQ(view.retryButton()->label(), u"تلاش دوباره"_s);
        EXPECT_EQ(view.retryButton()->iconName(), u"replay_rounded"_s);
        EXPECT_EQ(view.accessibleName(), u"خطا. دوباره تلاش کن"_s);
    }
    // The label alone does not make a button; without a callback there is nothing to retry.
    ErrorState withoutRetry(u"خطا"_s, u"پیام"_s, u"تلاش دوباره"_s);
    EXPECT_EQ(withoutRetry.retryButton(), nullptr);
}

TEST_F(StateViewsTest, ErrorState_ColumnAtMost460)
{
    ErrorState view(u"خطا"_s, u"پیام"_s, u"تلاش دوباره"_s, [] {});
    view.resize(1200, 600);
    view.show();
    QApplication::processEvents();
    // The padding of 32 on both sides would leave 1136, so it is the cap that sets 460 here. The
    // rest is split evenly, which puts the button at (1200 - 460) / 2 = 370.
    EXPECT_EQ(view.retryButton()->width(), 460);
    EXPECT_EQ(view.retryButton()->mapTo(&view, QPoint(0, 0)).x(), (1200 - 460) / 2);
}

TEST_F(StateViewsTest, LoadingState_SpinnerLabelAndMessage)
{
    LoadingState silent;
    // Without a message the view still has a spoken name, taken from a default text that is not
    // shown.
    EXPECT_EQ(silent.accessibleName(), u"در حال بارگذاری"_s);
    ASSERT_NE(silent.ring(), nullptr);
    EXPECT_EQ(silent.ring()->diameter(), 40);
    EXPECT_EQ(silent.ring()->strokeWidth(), 3);
    EXPECT_EQ(silent.messageText(), nullptr); // the indicator only

    LoadingState told(u"در حال دریافت"_s);
    EXPECT_EQ(told.accessibleName(), u"در حال دریافت"_s);
    ASSERT_NE(told.messageText(), nullptr);
    EXPECT_EQ(told.messageText()->text(), u"در حال دریافت"_s);
    EXPECT_EQ(told.messageText()->effectiveStyle().color, scheme().onSurfaceVariant);
    EXPECT_EQ(told.skeleton(), nullptr);
}

TEST_F(StateViewsTest, Skeleton_ClampsBlockCount)
{
    // The count is held between 1 and 20: zero and negative requests still draw one block, and 50
    // is cut to 20.
    const struct {
        int requested;
        int blocks;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {20, 20}, {50, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.requested);
        LoadingState view(std::nullopt, LoadingStateType::skeleton, c.requested);
        ASSERT_NE(view.skeleton(), nullptr);
        EXPECT_EQ(view.ring(), nullptr);
        EXPECT_EQ(view.skeleton()->blockCount(), c.blocks);
        // Each block counts 76 plus a gap of 12, the last one included, so four blocks need 352.
        EXPECT_EQ(view.skeleton()->sizeHint().height(), c.blocks * (76 + 12));
    }
    LoadingState view(std::nullopt, LoadingStateType::skeleton);
    EXPECT_EQ(view.skeleton()->blockCount(), 4);
    EXPECT_EQ(view.skeleton()->blockColor(), withOpacity(*scheme().surfaceContainerHighest, 0.52));
    // Tall enough for the 352 of the default four blocks.
    view.resize(300, 400);
    const QImage image = view.grab().toImage();
    // A block from 0 to 76, a gap to 88.
    const QColor painted = image.pixelColor(150, 40);
    // Row 82 lies in the gap between 76 and 88, and row 100 below falls in the second block, which
    // must have the first one's colour.
    const QColor gap = image.pixelColor(150, 82);
    EXPECT_NE(painted, gap);
    EXPECT_EQ(image.pixelColor(150, 100), painted);
}

} // namespace
} // namespace vevuvi
