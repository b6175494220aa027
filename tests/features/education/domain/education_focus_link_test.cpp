// The source id of a focus session on a study.
#include "features/education/domain/education_focus_link.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(EducationFocusLinkTest, SourceIdsRoundTripAndBlankCoursesDecodeToNothing)
{
    const EducationFocusSource full{u"c|1"_s, u"فصل ۲=مشتق"_s, u"p1"_s, u"r1"_s};
    EXPECT_EQ(EducationFocusLink::decodeSourceId(EducationFocusLink::encodeSourceId(full)), full);
    const EducationFocusSource bare{u"c2"_s, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(EducationFocusLink::encodeSourceId(bare), u"c2"_s);
    EXPECT_EQ(EducationFocusLink::decodeSourceId(u"c2"_s), bare);
    EXPECT_FALSE(EducationFocusLink::decodeSourceId(u""_s).has_value());
    EXPECT_FALSE(EducationFocusLink::decodeSourceId(u"|topic=x"_s).has_value());
}

} // namespace
} // namespace vevuvi
