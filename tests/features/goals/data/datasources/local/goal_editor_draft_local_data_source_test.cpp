/*
 * Checks how goal editor drafts are kept in the preferences box, on a test database and a clock
 * that stands still. Drafts are saved and read through the data source, while the raw database is
 * used to look at the stored form and to plant broken records. A draft that cannot be used reads
 * as no draft and is not deleted, whereas a bad key is an error.
 */
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"

#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class GoalEditorDraftStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // With no automatic advance, savedAt equals the set time exactly.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::utc(2026, 5, 10, 10, 30));
        store = std::make_shared<VorrelGoalEditorDraftLocalDataSource>(database, clock);
    }

    // Writes below the data source, under the same key prefix, so records that save would not
    // produce can be tested.
    void putRaw(const QString &key, const Value &record)
    {
        database->put(QString::fromUtf16(DatabaseBoxes::preferences), u"goals.editor_draft::"_s + key, record);
    }

    std::shared_ptr<VorrelGoalEditorDraftLocalDataSource> store;
};

TEST_F(GoalEditorDraftStoreTest, Save_ThenRead_GivesTheLatestPayloadAndTime_UnderItsOwnKeyOnly)
{
    store->save(u"new-goal"_s, ValueMap{{u"title"_s, u"اول"_s}});
    clock->setNow(DateTime::utc(2026, 5, 10, 11, 0));
    // The key is trimmed, so this overwrites the first draft instead of adding another.
    store->save(u" new-goal "_s, ValueMap{{u"title"_s, u"دوم"_s}});

    const std::optional<GoalEditorDraftRecord> record = store->read(u"new-goal"_s);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->savedAt, DateTime::utc(2026, 5, 10, 11, 0));
    EXPECT_EQ(record->payload.value(u"title"_s), Value(u"دوم"_s));
    EXPECT_FALSE(store->read(u"goal-1"_s));

    const Value stored =
        *database->get(QString::fromUtf16(DatabaseBoxes::preferences), u"goals.editor_draft::new-goal"_s);
    EXPECT_EQ(stored.toMap().keys(), (ValueList{u"schemaVersion"_s, u"savedAt"_s, u"payload"_s}));
    EXPECT_EQ(stored.get(u"savedAt"_s), Value(u"2026-05-10T11:00:00.000Z"_s));

    store->remove(u"new-goal"_s);
    EXPECT_FALSE(store->read(u"new-goal"_s));
    // Removing a draft that is already gone is allowed.
    EXPECT_NO_THROW(store->remove(u"new-goal"_s));
}

TEST_F(GoalEditorDraftStoreTest, Read_ARecordItCannotUse_IsNoDraft_AndStaysStored)
{
    const ValueMap payload{{u"title"_s, u"x"_s}};
    const QString time = u"2026-05-10T10:00:00.000Z"_s;
    // In order: no map, another version, the version as text, an unreadable time, no time, and a
    // payload that is a list.
    const QList<Value> records{
        u"text"_s,
        ValueMap{{u"schemaVersion"_s, 2}, {u"savedAt"_s, time}, {u"payload"_s, payload}},
        ValueMap{{u"schemaVersion"_s, u"1"_s}, {u"savedAt"_s, time}, {u"payload"_s, payload}},
        ValueMap{{u"schemaVersion"_s, 1}, {u"savedAt"_s, u"yesterday"_s}, {u"payload"_s, payload}},
        ValueMap{{u"schemaVersion"_s, 1}, {u"payload"_s, payload}},
        ValueMap{{u"schemaVersion"_s, 1}, {u"savedAt"_s, time}, {u"payload"_s, Value::list({})}},
    };
    for (const Value &record : records) {
        putRaw(u"k"_s, record);
        EXPECT_FALSE(store->read(u"k"_s)) << record.debugString().toStdString();
    }
    // The unusable record is still there after the failed reads.
    EXPECT_TRUE(database->containsKey(QString::fromUtf16(DatabaseBoxes::preferences), u"goals.editor_draft::k"_s));
    // A version of 1.0 is accepted as the number 1, although the text "1" above was not.
    putRaw(u"k"_s, ValueMap{{u"schemaVersion"_s, 1.0}, {u"savedAt"_s, time}, {u"payload"_s, payload}});
    EXPECT_TRUE(store->read(u"k"_s));
}

TEST_F(GoalEditorDraftStoreTest, ABlankKeyOrOneWithTheSeparator_IsRefused)
{
    EXPECT_THROW(store->save(u"  "_s, {}), ArgumentError);
    // The separator is refused inside a key when reading too, not just when saving.
    EXPECT_THROW(store->read(u"a::b"_s), ArgumentError);
}

} // namespace
} // namespace vevuvi
