// The feature switches the shell's pages read, and the list of destination pages.
#include "core/shell_contracts/shell_destinations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One id to look up with the three answers expected for it, which can differ from what its entry
// holds: books has both placements switched on but is disabled, so all three are false.
struct SwitchCase {
    const char16_t *id;
    bool enabled;
    bool today;
    bool quickAdd;
};

TEST(ShellFeatureSwitchesTest, PlacementsCountOnlyForAListedEnabledFeature)
{
    ShellFeatureSwitches switches;
    switches.features = {
        {u"water"_s, true, true, false},
        {u"books"_s, false, true, true},
        {u"budget"_s, true, false, true},
        // A later entry of the same id is not read.
        {u"water"_s, false, false, true},
    };
    // The travel and empty ids are not listed and must read as switched off. The water row would
    // expect the opposite answers if the second entry were read.
    const SwitchCase cases[] = {
        {u"water", true, true, false},    {u"books", false, false, false}, {u"budget", true, false, true},
        {u"travel", false, false, false}, {u"", false, false, false},
    };
    for (const SwitchCase &row : cases) {
        // Rows hold plain UTF-16 literals, so the id is converted before the lookup.
        const QString id = QString::fromUtf16(row.id);
        EXPECT_EQ(switches.isEnabled(id), row.enabled) << id.toStdString();
        EXPECT_EQ(switches.showInToday(id), row.today) << id.toStdString();
        EXPECT_EQ(switches.showInQuickAdd(id), row.quickAdd) << id.toStdString();
    }
}

TEST(ShellDestinationsTest, AddingAnIdAgainReplacesItsEntryInPlace_TheContainerKeepsOneList)
{
    ServiceLocator container;
    std::shared_ptr<ShellDestinations> destinations = ShellDestinations::of(container);
    // The first call put the list into the container, so the second returns the same pointer.
    EXPECT_EQ(ShellDestinations::of(container), destinations);
    // Gives entries a recognisable signature, the mark by which the replaced entry is told from
    // the new one.
    const auto named = [](QString text) { return [text](const ShellDestinationInputs &) { return text; }; };
    destinations->add({u"program"_s, {}, named(u"first"_s), {}});
    destinations->add({u"life"_s, {}, named(u"life"_s), {}});
    destinations->add({u"program"_s, {}, named(u"second"_s), {}});

    ASSERT_EQ(destinations->destinations().size(), 2u);
    EXPECT_EQ(destinations->destinations()[0].id, u"program"_s);
    const ShellDestination *program = destinations->find(u"program"_s);
    ASSERT_NE(program, nullptr);
    // The entry kept first place but took the new content.
    EXPECT_EQ(program->signature(ShellDestinationInputs{}), u"second"_s);
    EXPECT_EQ(destinations->find(u"settings"_s), nullptr);
}

} // namespace
} // namespace vevuvi
