/*
 * Checks a segmented control through its buttons: which segment is chosen, when a choice is
 * reported, how the width is shared out and how the arrow keys follow the layout direction. Each
 * control is built from id, label and optional icon entries, then clicked, given keys or resized.
 * Where reports matter, the callback collects ids in a list, so both their order and their number
 * are compared. Haptics go to a player set by a static call, which has to be emptied again after
 * use.
 */
#include "core/design_system/inputs/app_segmented_control.h"

#include "core/design_system/motion/app_haptics.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One segment without an icon and two with one, so both forms are covered. The tests address
// segments by id, never by label.
QList<AppSegment> themes()
{
    return {{u"system"_s, u"سیستم"_s, std::nullopt},
            {u"light"_s, u"روشن"_s, u"today_rounded"_s},
            {u"dark"_s, u"تیره"_s, u"calendar_today_rounded"_s}};
}

TEST(AppSegmentedControlTest, APressChoosesOneSegmentAndTheChosenOneReportsNothing)
{
    int haptics = 0;
    // The player holds a reference to the local counter and would outlive it, so it is replaced by
    // an empty one at the end of the test.
    AppHaptics::setPlayer([&](AppHapticKind) { ++haptics; });
    QStringList reported;
    AppSegmentedControl control(themes(), u"system"_s, [&](const QString &id) { reported << id; });
    control.resize(360, 44);
    control.show();
    EXPECT_TRUE(control.segmentButton(u"system"_s)->isChecked());

    testing::clickWidget(control.segmentButton(u"dark"_s));
    EXPECT_EQ(control.selectedId(), u"dark"_s);
    EXPECT_EQ(reported, QStringList{u"dark"_s});
    EXPECT_EQ(haptics, 1);
    EXPECT_TRUE(control.segmentButton(u"dark"_s)->isChecked());
    EXPECT_FALSE(control.segmentButton(u"system"_s)->isChecked());

    // The chosen segment stays chosen and reports nothing.
    testing::clickWidget(control.segmentButton(u"dark"_s));
    EXPECT_TRUE(control.segmentButton(u"dark"_s)->isChecked());
    EXPECT_EQ(reported, QStringList{u"dark"_s});
    EXPECT_EQ(haptics, 1);

    // The owner's choice is not reported; an unknown id chooses none.
    control.setSelectedId(u"light"_s);
    // The unknown id must also clear the choice of "light" made just before, so the loop below
    // finds no checked button at all.
    control.setSelectedId(u"sepia"_s);
    EXPECT_EQ(reported, QStringList{u"dark"_s});
    for (const AppSegment &segment : control.segments())
        EXPECT_FALSE(control.segmentButton(segment.id)->isChecked()) << segment.id.toStdString();
    // Looking up an id without a segment gives null, not a fallback button.
    EXPECT_EQ(control.segmentButton(u"sepia"_s), nullptr);
    AppHaptics::setPlayer({});
}

TEST(AppSegmentedControlTest, EqualSharesWhileEveryLabelFitsElseEachAsWideAsItsLabel)
{
    const QList<AppSegment> segments{{u"mine"_s, u"هدف‌های من"_s, u"person_rounded"_s},
                                     {u"shared"_s, u"مشترک ۳"_s, std::nullopt},
                                     {u"partner"_s, u"همراه ۲"_s, std::nullopt}};
    AppSegmentedControl control(segments, u"mine"_s, {});
    control.show();
    QAbstractButton *mine = control.segmentButton(u"mine"_s);
    QAbstractButton *shared = control.segmentButton(u"shared"_s);
    const int longest = mine->sizeHint().width();
    // Both widths below are worked out from the longest label, so the test stops here if the first
    // one is not wider than the second.
    ASSERT_GT(longest, shared->sizeHint().width());
    // Room for every label but not for three equal shares of the longest. With hints of 100, 60
    // and 60 this is 244, about 81 each, which is less than 100; the wide case is 340, about 113
    // each.
    const int tight =
        2 + 2 + shared->sizeHint().width() + control.segmentButton(u"partner"_s)->sizeHint().width() + longest + 20;
    for (const int width : {3 * longest + 40, tight}) {
        SCOPED_TRACE(width);
        control.resize(width, 42);
        // The new geometry may need some turns of the event loop, so wait for it before measuring.
        testing::pumpUntil([&] { return mine->width() >= longest; });
        EXPECT_GE(mine->width(), longest);
        for (const AppSegment &segment : segments)
            EXPECT_GE(control.segmentButton(segment.id)->width(),
                      control.segmentButton(segment.id)->sizeHint().width());
        const bool equal = width == 3 * longest + 40;
        // One pixel of difference still counts as equal, because a width that three does not
        // divide leaves a remainder: 340 splits into 114, 113 and 113.
        EXPECT_EQ(std::abs(mine->width() - shared->width()) <= 1, equal);
    }
}

TEST(AppSegmentedControlTest, SegmentsRunAlongTheReadingDirectionAndArrowsFollowIt)
{
    QStringList reported;
    AppSegmentedControl control(themes(), u"system"_s, [&](const QString &id) { reported << id; });
    control.setLayoutDirection(Qt::RightToLeft);
    control.resize(360, 44);
    control.show();
    // The first segment is the rightmost one.
    EXPECT_GT(control.segmentButton(u"system"_s)->x(), control.segmentButton(u"light"_s)->x());
    EXPECT_GT(control.segmentButton(u"light"_s)->x(), control.segmentButton(u"dark"_s)->x());

    // Right to left, Left is the forward key. The presses go from system to light and dark, stop
    // there without wrapping or reporting, and Right returns to light: four presses, three
    // reports.
    testing::pressKey(&control, Qt::Key_Left);
    testing::pressKey(&control, Qt::Key_Left);
    testing::pressKey(&control, Qt::Key_Left); // already at the end
    testing::pressKey(&control, Qt::Key_Right);
    EXPECT_EQ(reported, (QStringList{u"light"_s, u"dark"_s, u"light"_s}));

    // The arrows left the choice at "light", so a click that got through the disabled control
    // would show as "system".
    control.setEnabled(false);
    testing::clickWidget(control.segmentButton(u"system"_s));
    EXPECT_EQ(control.selectedId(), u"light"_s);
}

} // namespace
} // namespace vevuvi
