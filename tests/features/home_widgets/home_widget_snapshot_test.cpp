// The widget snapshot document: key order, UTC generation time, reals with a fraction, the empty
// document, and which sections mark the snapshot as pending.
#include "features/home_widgets/domain/home_widget_snapshot.h"

#include "core/shared/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(HomeWidgetSnapshotTest, TheDocumentKeepsItsKeyOrder_GeneratedAtInUtc_AndRealsWithAFraction)
{
    // The keys are deliberately not in alphabetical order: date comes before dataReady, so a map
    // that sorted its keys would change the text. The double 1.0 and the integer 3 show that a
    // whole real keeps its fraction while an integer gets none.
    const ValueMap sections{{u"today"_s, ValueMap{{u"date"_s, DateTime::local(2025, 3, 21)},
                                                  {u"dataReady"_s, true},
                                                  {u"overallRate"_s, 1.0},
                                                  {u"totalTasks"_s, 3}}},
                            {u"water"_s, ValueMap{{u"dataReady"_s, false}}}};
    const HomeWidgetSnapshot snapshot(u"u1"_s, DateTime::utc(2025, 3, 21, 8, 30), {u"tasks"_s, u"water"_s}, sections);

    // The whole text is compared, so a changed key order, an added space or another number format
    // fails here. Only generatedAt is turned into UTC with a Z; the local date inside the section
    // stays local and has no suffix.
    EXPECT_EQ(snapshot.toJsonText(),
              u"{\"schemaVersion\":1,\"userId\":\"u1\",\"generatedAt\":\"2025-03-21T08:30:00.000Z\","
              "\"enabledFeatures\":[\"tasks\",\"water\"],\"sections\":{\"today\":{\"date\":"
              "\"2025-03-21T00:00:00.000\",\"dataReady\":true,\"overallRate\":1.0,\"totalTasks\":3},"
              "\"water\":{\"dataReady\":false}}}"_s);

    // 09:30 local becomes 08:30Z, which holds when the tests run in a zone one hour ahead of UTC
    // on this date, as Berlin is before its clocks change on 30 March.
    const HomeWidgetSnapshot local(u"u1"_s, DateTime::local(2025, 3, 21, 9, 30), {}, {});
    EXPECT_EQ(parseJson(local.toJsonText()).get(u"generatedAt"_s).asString(), u"2025-03-21T08:30:00.000Z"_s);
}

TEST(HomeWidgetSnapshotTest, PendingDataIsAnySectionNotReady)
{
    // One section with dataReady false is enough to make the snapshot pending, even beside a ready
    // one. A snapshot without sections waits for nothing and is not pending.
    const struct {
        const char *name;
        ValueMap sections;
        bool pending;
    } cases[] = {
        {"no sections", {}, false},
        {"all ready", {{u"tasks"_s, ValueMap{{u"dataReady"_s, true}}}}, false},
        {"one not ready",
         {{u"tasks"_s, ValueMap{{u"dataReady"_s, true}}}, {u"water"_s, ValueMap{{u"dataReady"_s, false}}}},
         true},
    };
    for (const auto &c : cases) {
        const HomeWidgetSnapshot snapshot(u"u1"_s, DateTime::utc(2025, 1, 1), {}, c.sections);
        EXPECT_EQ(snapshot.hasPendingData(), c.pending) << c.name;
    }
}

TEST(HomeWidgetSnapshotTest, TheEmptyDocumentHasNoGenerationTimeAndNoSpaces)
{
    const QString text = HomeWidgetSnapshot::emptyDocumentText();
    EXPECT_EQ(text, u"{\"schemaVersion\":1,\"userId\":\"\",\"enabledFeatures\":[],\"sections\":{}}"_s);
    // Parsing the text again shows that it is valid JSON. Its four keys are the usual five without
    // generatedAt.
    EXPECT_EQ(parseJson(text).toMap().keys().size(), 4);
}

} // namespace
} // namespace vevuvi
