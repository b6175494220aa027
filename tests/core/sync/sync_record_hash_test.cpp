/*
 * Checks which differences between records change their hash, and that a queued operation's match
 * with the stored content gives the same answer as comparing the two hashes. One helper builds the
 * sample records for both tests, and the second test runs a table of payload pairs through both
 * ways of comparing.
 */
#include "core/sync/sync_local_content.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_payload_sanitizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Both values of tagsFirst give the same three entries; only the order they are listed in differs,
// so a hash difference between the two could come from nothing else.
ValueMap record(const ValueList &tags, bool tagsFirst)
{
    const ValueMap nested{{u"b"_s, 2}, {u"a"_s, ValueList{ValueMap{{u"y"_s, 1}, {u"x"_s, 0}}}}};
    if (tagsFirst)
        return ValueMap{{u"tags"_s, tags}, {u"id"_s, u"r1"_s}, {u"nested"_s, nested}};
    return ValueMap{{u"nested"_s, nested}, {u"id"_s, u"r1"_s}, {u"tags"_s, tags}};
}

// Lists, also lists of maps, count with their order; the order of map keys does not.
TEST(SyncRecordHash, KeyOrderDoesNotCount_ListOrderAndContentDo)
{
    const ValueList tags{u"a"_s, u"b"_s};
    EXPECT_EQ(syncRecordHash(record(tags, true)), syncRecordHash(record(tags, false)));
    EXPECT_NE(syncRecordHash(record(tags, true)), syncRecordHash(record(ValueList{u"b"_s, u"a"_s}, true)));
    EXPECT_NE(syncRecordHash(record(tags, true)), syncRecordHash(record(ValueList{u"a"_s}, true)));
}

// A queued change carries the stored record exactly when their hashes agree, whether or not
// the two are entry for entry the same.
TEST(SyncRecordHash, AQueuedChangeCarriesTheRecord_AsTheirHashesTell)
{
    const ValueList tags{u"a"_s, u"b"_s};
    struct Case {
        const char *name;
        ValueMap queued;
        ValueMap stored;
        bool carried;
    };
    // Numeric type counts: 1.0 against the int 1 must not match, though the values are equal. For
    // 0.0 against -0.0 the expected result is itself computed from the hashes, so that row demands
    // agreement without fixing the answer.
    const std::vector<Case> cases{
        {"the same entries", record(tags, true), record(tags, true), true},
        {"other key order", record(tags, true), record(tags, false), true},
        {"another value", record(tags, true), record(ValueList{u"a"_s}, true), false},
        {"an int for a double", ValueMap{{u"v"_s, 1.0}}, ValueMap{{u"v"_s, 1}}, false},
        {"a nested double", ValueMap{{u"v"_s, ValueList{2.5}}}, ValueMap{{u"v"_s, ValueList{2.5}}}, true},
        {"signed zero", ValueMap{{u"v"_s, 0.0}}, ValueMap{{u"v"_s, -0.0}},
         syncRecordHash(ValueMap{{u"v"_s, 0.0}}) == syncRecordHash(ValueMap{{u"v"_s, -0.0}})},
    };
    for (const Case &c : cases) {
        SyncOperation queued;
        queued.type = SyncOperationType::update;
        queued.payload = c.queued;
        SyncLocalContent content;
        content.present = true;
        content.payload = c.stored;
        EXPECT_EQ(content.isCarriedBy(queued), c.carried) << c.name;
        // Compares with the hashes directly, so a wrong expectation in the table can be told apart
        // from a real disagreement.
        EXPECT_EQ(content.isCarriedBy(queued), syncRecordHash(c.queued) == syncRecordHash(c.stored)) << c.name;
    }
}

} // namespace
} // namespace vevuvi
