/*
 * Covers the marker that says whether the product intro was seen, from both sides: values put
 * straight into the metadata box are read through the store, and a mark made by the store is read
 * back from the box and again after a restart.
 */
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "features/product_intro/data/vorrel_product_intro_preference_store.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct MarkerCase {
    const char *name;
    std::optional<Value> stored; // none: no value
    bool seen;
};

class ProductIntroStoreTest : public testing::StoreScopeFixture, public ::testing::WithParamInterface<MarkerCase> {
protected:
    // Members are initialised before this body runs, so store receives database before
    // initialize() has been called.
    ProductIntroStoreTest() { initialize(); }

    VorrelProductIntroPreferenceStore store{database};
    const QString key = QString::fromUtf16(VorrelProductIntroPreferenceStore::seenVersionKey);
};

TEST_P(ProductIntroStoreTest, TheStoredMarkerDecidesWhetherTheIntroWasSeen)
{
    // With no stored value the key is left unwritten, which is how a first run looks.
    if (GetParam().stored)
        metadata()->put(key, *GetParam().stored);
    EXPECT_EQ(store.hasSeenCurrentVersion(), GetParam().seen);
}

// Any number from 1 up counts as seen, so 1.5 passes and 0.9 does not. The text "1" is not
// converted.
INSTANTIATE_TEST_SUITE_P(
    Markers, ProductIntroStoreTest,
    ::testing::Values(MarkerCase{"one", Value(qint64(1)), true}, MarkerCase{"two", Value(qint64(2)), true},
                      MarkerCase{"oneAndAHalf", Value(1.5), true}, MarkerCase{"zero", Value(qint64(0)), false},
                      MarkerCase{"underOne", Value(0.9), false}, MarkerCase{"text", Value(u"1"_s), false},
                      MarkerCase{"none", std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

using ProductIntroStoreWriteTest = ProductIntroStoreTest;

// Runs without a parameter, so GetParam() must not be called here.
TEST_F(ProductIntroStoreWriteTest, MarkingWritesOneToTheSharedMetadataAndSurvivesARestart)
{
    testing::waitFor(store.markCurrentVersionSeen());
    EXPECT_EQ(meta(key), Value(qint64(1)));
    EXPECT_TRUE(store.hasSeenCurrentVersion());

    restart();
    initialize();
    // A new store object is used, so the answer must come from the database.
    EXPECT_TRUE(VorrelProductIntroPreferenceStore(database).hasSeenCurrentVersion());
}

} // namespace
} // namespace vevuvi
