/*
 * Checks the text keys built for motion contexts and the tags built for shared elements. Context
 * keys are strict: parts are trimmed and joined with a colon, and a part that is blank or holds a
 * colon raises an ArgumentError. Shared element tags join their parts exactly as given.
 */
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct BadKey {
    const char *what;
    // Held as a function so that the key is built, and the error raised, inside the test's try
    // block and not while the table is being filled.
    std::function<QString()> build;
    QString name;
    QString invalidValue;
};

TEST(AppMotionContextKeys, BadParts_ArgumentErrorNamingPartAndUntrimmedValue)
{
    // The error carries the part as it was passed in: " x:y " keeps its spaces. In the last case
    // both parts are bad and "kind" is named, so the kind is checked before the id.
    const std::vector<BadKey> cases = {
        {"empty id", [] { return AppMotionContextKeys::entity(u"book-details"_s, u""_s); }, u"id"_s, u""_s},
        {"spaces id", [] { return AppMotionContextKeys::bookDetails(u"   "_s); }, u"id"_s, u"   "_s},
        {"colon feature", [] { return AppMotionContextKeys::feature(u"a:b"_s); }, u"featureId"_s, u"a:b"_s},
        {"colon kind", [] { return AppMotionContextKeys::entity(u" x:y "_s, u"1"_s); }, u"kind"_s, u" x:y "_s},
        {"empty kind first", [] { return AppMotionContextKeys::entity(u""_s, u""_s); }, u"kind"_s, u""_s},
    };
    for (const BadKey &c : cases) {
        try {
            c.build();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), c.name) << c.what;
            // Stops here if there is no value, since the next line dereferences it.
            ASSERT_TRUE(e.invalidValue().has_value()) << c.what;
            EXPECT_EQ(*e.invalidValue(), c.invalidValue) << c.what;
            EXPECT_EQ(e.message(), u"Must be non-empty and must not contain a colon."_s);
        }
    }
}

TEST(AppMotionContextKeys, Builders_TrimAndJoin)
{
    EXPECT_EQ(AppMotionContextKeys::entity(u" k "_s, u" i "_s), u"k:i"_s);
    EXPECT_EQ(AppMotionContextKeys::feature(u" books-insights"_s), u"feature:books-insights"_s);
    EXPECT_EQ(AppMotionContextKeys::supportTicket(u"7"_s), u"support-ticket:7"_s);
    EXPECT_EQ(AppMotionContextKeys::bookDetails(u"7"_s), u"book-details:7"_s);
    EXPECT_EQ(AppMotionContextKeys::tripDetails(u"7"_s), u"trip-details:7"_s);
    EXPECT_EQ(AppMotionContextKeys::goalDetails(u"7"_s), u"goal-details:7"_s);
    EXPECT_EQ(AppMotionContextKeys::courseDetails(u"7"_s), u"course-details:7"_s);
    EXPECT_EQ(ArgumentError(u"m"_s, u"id"_s, u" "_s).toString(), u"ArgumentError (id): m: \" \""_s);
}

TEST(AppSharedElementTags, Builders_KeepPartsAsGiven)
{
    // Spaces survive here, and below a colon inside an id is accepted, both unlike the context
    // keys.
    EXPECT_EQ(AppSharedElementTags::bookTitle(u" a b "_s), u"book-title: a b "_s);
    EXPECT_EQ(AppSharedElementTags::featureIcon(u"travel"_s, u"t1"_s), u"feature-icon:travel:t1"_s);
    EXPECT_EQ(AppSharedElementTags::featureCard(u"notes"_s, u"a:b"_s), u"feature:notes:a:b"_s);
    EXPECT_EQ(AppSharedElementTags::bookCover(u"1"_s), u"book-cover:1"_s);
    EXPECT_EQ(AppSharedElementTags::educationCourseTitle(u"1"_s), u"education-course-title:1"_s);
    EXPECT_EQ(AppSharedElementTags::educationCourseIcon(u"1"_s), u"education-course-icon:1"_s);
}

} // namespace
} // namespace vevuvi
