#include "core/sync/sync_payload_sanitizer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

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

} // namespace
} // namespace vevuvi
