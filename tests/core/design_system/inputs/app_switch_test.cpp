/*
 * Exercises a toggle switch by click, by Space and from code, and checks its state, its signals
 * and haptics, and where the thumb stands. Haptics and toggled signals go into one list, so their
 * order is tested along with their number. Animation time is moved on by a helper instead of by
 * waiting.
 */
#include "core/design_system/inputs/app_switch.h"

#include "core/design_system/motion/app_haptics.h"
#include "core/shared/enum_names.h"
#include "support/animation_time.h"
#include "support/widget_events.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace std::chrono_literals;

TEST(AppSwitchTest, APressFlipsItPlaysTheHapticAndTheThumbGlides)
{
    std::vector<QString> events;
    // The player keeps a reference to the local list, which is why it is emptied before the test
    // returns.
    AppHaptics::setPlayer([&](AppHapticKind kind) { events.push_back(u"haptic:"_s + enumName(kind)); });
    AppSwitch toggle(false);
    QObject::connect(&toggle, &QAbstractButton::toggled, &toggle,
                     [&](bool on) { events.push_back(on ? u"on"_s : u"off"_s); });
    toggle.resize(toggle.sizeHint());
    toggle.show();
    EXPECT_DOUBLE_EQ(toggle.thumbProgress(), 0.0);

    testing::clickWidget(&toggle);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(events, (std::vector<QString>{u"haptic:selection"_s, u"on"_s}));
    // The state flips at once and only the thumb lags behind: isOn() is already true while the
    // progress is still below 1. Advancing by 400 ms must bring it to the end exactly.
    EXPECT_LT(toggle.thumbProgress(), 1.0);
    testing::advanceAnimations(400ms);
    EXPECT_DOUBLE_EQ(toggle.thumbProgress(), 1.0);

    // The owner's setChecked() moves the thumb without a haptic.
    events.clear();
    toggle.setChecked(false);
    testing::advanceAnimations(400ms);
    EXPECT_DOUBLE_EQ(toggle.thumbProgress(), 0.0);
    EXPECT_EQ(events, (std::vector<QString>{u"off"_s}));
    AppHaptics::setPlayer({});
}

TEST(AppSwitchTest, DisabledIgnoresPressesAndSpaceFlipsAFocusedOne)
{
    AppSwitch toggle(true);
    toggle.resize(toggle.sizeHint());
    toggle.show();
    // The switch starts on, so a click that got through would turn it off. Once enabled again,
    // Space does just that.
    toggle.setEnabled(false);
    testing::clickWidget(&toggle);
    EXPECT_TRUE(toggle.isOn());
    toggle.setEnabled(true);
    testing::pressKey(&toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle.isOn());
}

// One row of the placement table. `name` becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct ThumbCase {
    const char *name;
    Qt::LayoutDirection direction;
    bool on;
    bool thumbOnTheLeft;
};

class AppSwitchThumbTest : public ::testing::TestWithParam<ThumbCase> {};

// Off sits at the start of the reading direction, on at its end.
TEST_P(AppSwitchThumbTest, ThumbStandsOnTheSideOfItsState)
{
    // No animation time passes before the thumb is read, so a switch built in the on state must
    // have its thumb at the far end from the start.
    AppSwitch toggle(GetParam().on);
    toggle.setLayoutDirection(GetParam().direction);
    toggle.resize(toggle.sizeHint());
    const bool left = toggle.thumbCentre().x() < toggle.width() / 2.0;
    EXPECT_EQ(left, GetParam().thumbOnTheLeft);
}

// Right to left starts at the right edge, so "rtlOff" expects the thumb on the right and "rtlOn"
// on the left; left to right mirrors both.
INSTANTIATE_TEST_SUITE_P(Cases, AppSwitchThumbTest,
                         ::testing::Values(ThumbCase{"rtlOff", Qt::RightToLeft, false, false},
                                           ThumbCase{"rtlOn", Qt::RightToLeft, true, true},
                                           ThumbCase{"ltrOff", Qt::LeftToRight, false, true},
                                           ThumbCase{"ltrOn", Qt::LeftToRight, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
