/*
 * Checks how the theme choice travels between stored keys, ThemePreferences and ThemeCubit, with a
 * fake port in place of real storage. ThemePreferences turns four stored values into a mode and
 * two palettes, and ThemeCubit shows that choice as a ThemeState and signals changes. The fixture
 * shares one port between them, so a test can plant values or failures there and then inspect the
 * emitted states and what is left in the port. A failed load becomes a failure state, a failed
 * setter reverts and rethrows, and a failed reset throws with the state untouched.
 */
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include "core/errors/core_error.h"
#include "support/fake_preferences_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakePreferencesPort;

// The keys are spelled out as literals, so renaming one in ThemePreferences fails these tests. A
// renamed key would no longer find choices already stored under the old name.
const QString useSystem = u"use_system_theme"_s;
const QString modeKey = u"selected_theme_mode"_s;
const QString lightKey = u"selected_light_palette"_s;
const QString darkKey = u"selected_dark_palette"_s;

class ThemeFixture : public ::testing::Test {
protected:
    // Declaration order matters: preferences is built from port and cubit from preferences, and
    // members are initialised in the order they are declared.
    std::shared_ptr<FakePreferencesPort> port = std::make_shared<FakePreferencesPort>();
    std::shared_ptr<ThemePreferences> preferences = std::make_shared<ThemePreferences>(port);
    ThemeCubit cubit{preferences};
    std::vector<ThemeState> emitted;

    void SetUp() override
    {
        // A lambda connected without a context object runs inside the emit itself, so each state
        // is copied while it is current. This is how short-lived states such as loading end up in
        // emitted.
        QObject::connect(&cubit, &StateMachineBase::changed, [this] { emitted.push_back(cubit.state()); });
    }

    // Inserts straight into the fake's map without going through ThemePreferences, so a test can
    // plant values that its writers would not produce, such as the number 3 as a mode.
    void store(const QString &key, Value value) { port->values.insert(key, std::move(value)); }
};

// One row of the read table. A default-built Value stands for a key that is absent from storage.
struct StoredChoice {
    const char *name;
    Value useSystem;
    Value mode;
    Value light;
    Value dark;
    ThemePreferencesData expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one ThemeFixture already has.
class ThemePreferencesRead : public ThemeFixture, public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(ThemePreferencesRead, StoredKeys_GiveChoice)
{
    const StoredChoice &c = GetParam();
    for (const auto &[key, value] : {std::pair{useSystem, c.useSystem}, std::pair{modeKey, c.mode},
                                     std::pair{lightKey, c.light}, std::pair{darkKey, c.dark}}) {
        // Null values are skipped rather than stored, so the row exercises a missing key and not a
        // key holding null.
        if (!value.isNull())
            store(key, value);
    }
    EXPECT_EQ(preferences->read(), c.expected);
}

// The flag is looked at before the mode: true with "dark" gives system, while false or a missing
// flag lets "dark" or "light" through. Text that matches no name exactly, such as "Dark" or
// "RoseSage", falls back to system, vevuviTeal for light and midnightIndigo for dark instead of
// failing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemePreferencesRead,
    ::testing::Values(
        StoredChoice{
            "nothing", {}, {}, {}, {}, {ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo}},
        StoredChoice{"systemWinsOverDark",
                     true,
                     u"dark",
                     {},
                     {},
                     {ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo}},
        StoredChoice{"dark",
                     false,
                     u"dark",
                     u"roseSage",
                     u"oceanMist",
                     {ThemeMode::dark, AppPalette::roseSage, AppPalette::oceanMist}},
        StoredChoice{"lightWithoutFlag",
                     {},
                     u"light",
                     {},
                     {},
                     {ThemeMode::light, AppPalette::vevuviTeal, AppPalette::midnightIndigo}},
        StoredChoice{"unknownMode",
                     false,
                     u"Dark",
                     {},
                     {},
                     {ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo}},
        StoredChoice{"paletteCaseDiffers",
                     {},
                     {},
                     u"RoseSage",
                     u"oceanmist",
                     {ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo}},
        StoredChoice{"unknownPalettes",
                     {},
                     {},
                     u"sunset",
                     u"",
                     {ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo}}),
    [](const auto &info) { return std::string(info.param.name); });

// Unknown text falls back to a default, but a value of another type throws.
TEST_F(ThemeFixture, Read_NonTextModeOrPalette_IsAnError)
{
    store(modeKey, 3);
    EXPECT_THROW(preferences->read(), TypeError);
    // Without this the bad mode would still be stored, and the second throw would prove nothing
    // about the palette.
    port->values.clear();
    store(darkKey, true);
    EXPECT_THROW(preferences->read(), TypeError);
}

// A mode is stored as two values that must agree: dark gives false and "dark", system gives true
// and "system". They go out in a single write so that one cannot be stored without the other,
// while each palette is a write of its own.
TEST_F(ThemeFixture, Writes_UseTheFourKeysAndModeInOneBatch)
{
    preferences->writeThemeMode(ThemeMode::dark);
    preferences->writeLightPalette(AppPalette::warmSand);
    preferences->writeDarkPalette(AppPalette::lavenderCalm);
    // ASSERT stops the test here if a write is absent, before the indexing below could run past
    // the end.
    ASSERT_EQ(port->writes.size(), 3);
    EXPECT_TRUE(port->writes[0].equalsInOrder(ValueMap{{useSystem, false}, {modeKey, u"dark"}}));
    EXPECT_TRUE(port->writes[1].equalsInOrder(ValueMap{{lightKey, u"warmSand"}}));
    EXPECT_TRUE(port->writes[2].equalsInOrder(ValueMap{{darkKey, u"lavenderCalm"}}));
    preferences->writeThemeMode(ThemeMode::system);
    EXPECT_TRUE(port->writes[3].equalsInOrder(ValueMap{{useSystem, true}, {modeKey, u"system"}}));
    EXPECT_EQ(preferences->read(),
              (ThemePreferencesData{ThemeMode::system, AppPalette::warmSand, AppPalette::lavenderCalm}));
}

TEST_F(ThemeFixture, Clear_TriesEveryKeyThenRethrowsFirstFailure)
{
    preferences->writeThemeMode(ThemeMode::dark);
    preferences->writeLightPalette(AppPalette::warmSand);
    preferences->writeDarkPalette(AppPalette::lavenderCalm);
    // The failing key is the second of the four, so finding the light and dark keys in removed
    // shows that clear went on after the failure and threw only at the end.
    port->failingRemoveKeys = {modeKey};
    EXPECT_THROW(preferences->clear(), StateError);
    EXPECT_EQ(port->removed, (QStringList{useSystem, lightKey, darkKey}));
    EXPECT_TRUE(port->contains(modeKey));
}

TEST_F(ThemeFixture, InitialState_SystemTealIndigoInitial)
{
    EXPECT_EQ(cubit.state(), (ThemeState{ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo,
                                         ThemeLoadStatus::initial, std::nullopt}));
}

// The loading state still carries the old mode, so the display does not jump before the read is
// done. The flag and the dark palette are not stored, which leaves the mode to "light" and the
// dark palette to its default.
TEST_F(ThemeFixture, Load_EmitsLoadingThenStoredChoice)
{
    store(modeKey, u"light");
    store(lightKey, u"oceanMist");
    cubit.load();
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].status, ThemeLoadStatus::loading);
    EXPECT_EQ(emitted[0].mode, ThemeMode::system);
    EXPECT_EQ(emitted[1], (ThemeState{ThemeMode::light, AppPalette::oceanMist, AppPalette::midnightIndigo,
                                      ThemeLoadStatus::ready, std::nullopt}));
}

TEST_F(ThemeFixture, Load_FailingRead_KeepsShownChoiceWithFailure)
{
    store(modeKey, u"dark");
    // This first load makes dark the shown mode. It differs from the default, so the check below
    // can tell a kept choice from a fallback.
    cubit.load();
    port->readFailure = u"box closed"_s;
    // Unlike the setters, load swallows the error and reports it through the status and message.
    EXPECT_NO_THROW(cubit.load());
    EXPECT_EQ(cubit.state(), (ThemeState{ThemeMode::dark, AppPalette::vevuviTeal, AppPalette::midnightIndigo,
                                         ThemeLoadStatus::failure, u"StateError: box closed"_s}));
    // A later load clears the error.
    port->readFailure.reset();
    cubit.load();
    EXPECT_EQ(cubit.state().status, ThemeLoadStatus::ready);
    EXPECT_EQ(cubit.state().errorMessage, std::nullopt);
}

TEST_F(ThemeFixture, Load_WhileLoading_DoesNothing)
{
    int reads = 0;
    QObject::connect(&cubit, &StateMachineBase::changed, [&] {
        // The counter limits the nested call to the first loading state. If load did not ignore
        // re-entry, calling it on each loading state would recurse without end.
        if (cubit.state().status == ThemeLoadStatus::loading && reads++ == 0)
            cubit.load(); // re-entered from inside the first load
    });
    cubit.load();
    // Two states mean one loading and one ready. A nested load that ran would have added its own
    // pair, making four.
    EXPECT_EQ(emitted.size(), 2u);
    EXPECT_EQ(cubit.state().status, ThemeLoadStatus::ready);
}

// setPaletteFor picks the light or dark slot by brightness. The setters work without a prior load
// and move the status from initial to ready.
TEST_F(ThemeFixture, Setters_ShowAtOnceAndStore)
{
    cubit.setMode(ThemeMode::dark);
    cubit.setPaletteFor(Brightness::light, AppPalette::roseSage);
    cubit.setPaletteFor(Brightness::dark, AppPalette::warmSand);
    EXPECT_EQ(cubit.state(), (ThemeState{ThemeMode::dark, AppPalette::roseSage, AppPalette::warmSand,
                                         ThemeLoadStatus::ready, std::nullopt}));
    EXPECT_EQ(preferences->read(), (ThemePreferencesData{ThemeMode::dark, AppPalette::roseSage, AppPalette::warmSand}));
}

TEST_F(ThemeFixture, Setter_FailingWrite_RevertsWithFailureAndRethrows)
{
    // This successful write sets a light palette other than the default, so a revert to the
    // previous choice can be told apart from a reset to defaults.
    cubit.setLightPalette(AppPalette::oceanMist);
    emitted.clear();
    port->writeFailure = u"disk full"_s;
    const struct {
        const char *name;
        std::function<void()> call;
    } setters[] = {
        {"mode", [&] { cubit.setMode(ThemeMode::light); }},
        {"light", [&] { cubit.setLightPalette(AppPalette::warmSand); }},
        {"dark", [&] { cubit.setDarkPalette(AppPalette::roseSage); }},
    };
    for (const auto &setter : setters) {
        SCOPED_TRACE(setter.name);
        // Clearing on each pass makes the count of two belong to this setter alone: the new choice
        // first, then the revert.
        emitted.clear();
        EXPECT_THROW(setter.call(), StateError);
        ASSERT_EQ(emitted.size(), 2u);
        EXPECT_EQ(emitted[0].status, ThemeLoadStatus::ready); // shown at once
        // The same state is expected for all three setters because each revert restores the choice
        // made before the loop, so one failure does not leak into the next pass.
        EXPECT_EQ(emitted[1], (ThemeState{ThemeMode::system, AppPalette::oceanMist, AppPalette::midnightIndigo,
                                          ThemeLoadStatus::failure, u"StateError: disk full"_s}));
    }
    EXPECT_EQ(preferences->read(),
              (ThemePreferencesData{ThemeMode::system, AppPalette::oceanMist, AppPalette::midnightIndigo}));
}

TEST_F(ThemeFixture, Reset_RemovesKeysThenShowsDefaults)
{
    cubit.setMode(ThemeMode::dark);
    cubit.setLightPalette(AppPalette::warmSand);
    cubit.setDarkPalette(AppPalette::oceanMist);
    cubit.reset();
    EXPECT_TRUE(port->values.isEmpty());
    EXPECT_EQ(cubit.state(), (ThemeState{ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo,
                                         ThemeLoadStatus::ready, std::nullopt}));
    // Loading again shows that the defaults come from empty storage and not just from the state
    // that reset put on show.
    cubit.load();
    EXPECT_EQ(cubit.state().mode, ThemeMode::system);
    EXPECT_EQ(cubit.state().lightPalette, AppPalette::vevuviTeal);
    EXPECT_EQ(cubit.state().darkPalette, AppPalette::midnightIndigo);
}

// The removal comes before the change of state, so when it throws the dark choice stays on show.
// The whole state is compared, which also rules out a failure status or message, unlike with a
// failed setter.
TEST_F(ThemeFixture, Reset_FailingRemoval_PropagatesAndKeepsState)
{
    cubit.setMode(ThemeMode::dark);
    const ThemeState before = cubit.state();
    port->removeFailure = u"locked"_s;
    EXPECT_THROW(cubit.reset(), StateError);
    EXPECT_EQ(cubit.state(), before);
}

TEST_F(ThemeFixture, AnotherScopeWithoutKeys_LoadsDefaults)
{
    cubit.setMode(ThemeMode::light);
    cubit.setLightPalette(AppPalette::roseSage);
    // The active scope changes: the same preferences port now answers for an empty box.
    port->values.clear();
    // Empty storage is a successful read, so the defaults replace the light mode and roseSage.
    // Only a failed read keeps what was shown.
    cubit.load();
    EXPECT_EQ(cubit.state(), (ThemeState{ThemeMode::system, AppPalette::vevuviTeal, AppPalette::midnightIndigo,
                                         ThemeLoadStatus::ready, std::nullopt}));
}

TEST(ThemeState, CopyWith_ErrorNeverCarriedOver)
{
    const ThemeState failed{ThemeMode::dark, AppPalette::warmSand, AppPalette::roseSage, ThemeLoadStatus::failure,
                            u"x"_s};
    // Arguments left out keep the old mode and palettes, but the old message is dropped, so a new
    // state cannot show a stale error.
    const ThemeState next = failed.copyWith(ThemeLoadStatus::loading);
    EXPECT_EQ(next, (ThemeState{ThemeMode::dark, AppPalette::warmSand, AppPalette::roseSage, ThemeLoadStatus::loading,
                                std::nullopt}));
    // The final true wins over a message given in the same call, so "y" is discarded.
    EXPECT_EQ(failed.copyWith(ThemeLoadStatus::failure, {}, {}, {}, u"y"_s, true).errorMessage, std::nullopt);
    EXPECT_EQ(parseAppThemePreference(u"dark"), AppThemePreference::dark);
    EXPECT_EQ(parseAppThemePreference(u"night"), AppThemePreference::system);
}

} // namespace
} // namespace vevuvi
