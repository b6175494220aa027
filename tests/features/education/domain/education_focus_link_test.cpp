// The source id of a focus session on a study, and the task tags of a course.
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_task_link.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A blank topic, plan or review drops its key, but a blank course leaves a bare "course" without
// an equals sign. The ids are trimmed first, so " c1 " gives course=c1.
TEST(EducationFocusLinkTest, StudiesEncodeAsFormQueriesInTheirKeyOrder)
{
    struct Case {
        EducationFocusSource source;
        QString encoded;
    };
    // Spaces become plus signs, so a literal plus must be escaped as %2B, just as = becomes %3D
    // and & becomes %26. The characters ~ . _ - stay as they are, and Persian letters are written
    // as the percent escapes of their UTF-8 bytes.
    const Case cases[] = {
        {{u"c1"_s, u"Ch 2 & 3"_s, std::nullopt, std::nullopt}, u"course=c1&topic=Ch+2+%26+3"_s},
        {{u" c1 "_s, u"  "_s, u"p1"_s, u"r 1"_s}, u"course=c1&plan=p1&review=r+1"_s},
        {{u"   "_s, u"t"_s, std::nullopt, std::nullopt}, u"course&topic=t"_s},
        {{u"c~1.x_y-z"_s, u"مشتق"_s, std::nullopt, std::nullopt}, u"course=c~1.x_y-z&topic=%D9%85%D8%B4%D8%AA%D9%82"_s},
        {{u"a=b+c"_s, std::nullopt, std::nullopt, std::nullopt}, u"course=a%3Db%2Bc"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EducationFocusLink::encodeSourceId(c.source), c.encoded) << c.encoded.toStdString();
    // The arguments run capture, chapter, course, while the encoded keys run capture, course,
    // chapter. A blank chapter drops out.
    EXPECT_EQ(EducationFocusLink::encodeCaptureSourceId(u" k1 "_s, u" "_s, u"c1"_s), u"capture=k1&course=c1"_s);
    EXPECT_EQ(EducationFocusLink::encodeCaptureSourceId(u"k1"_s, u"ch 1"_s, u"c1"_s),
              u"capture=k1&course=c1&chapter=ch+1"_s);
}

TEST(EducationFocusLinkTest, DecodingIsLenientAndBlankCoursesGiveNothing)
{
    const std::nullopt_t none = std::nullopt;
    struct Case {
        QString sourceId;
        std::optional<EducationFocusSource> decoded;
    };
    // A course that is missing, empty or only spaces gives no source, even when a topic is
    // present. An empty review reads as absent. Plus signs turn into spaces before trimming, so
    // "+c1+" decodes to "c1".
    const Case cases[] = {
        {u"course=c1&topic=Ch+2+%26+3"_s, EducationFocusSource{u"c1"_s, u"Ch 2 & 3"_s, none, none}},
        {u"course=c1&review="_s, EducationFocusSource{u"c1"_s, none, none, none}},
        {u"course=c1&review"_s, EducationFocusSource{u"c1"_s, none, none, none}},
        {u"course=%20"_s, none},
        {u"course"_s, none},
        {u"   "_s, none},
        {u"topic=x"_s, none},
        // A bad escape stands for itself; a later pair wins; unknown keys and empty keys are ignored.
        {u"course=c%ZZ1%2&topic=100%&course=c2&=x&capture=k&chapter=h"_s,
         EducationFocusSource{u"c2"_s, u"100%"_s, none, none}},
        {u"course=c%ZZ1%2"_s, EducationFocusSource{u"c%ZZ1%2"_s, none, none, none}},
        {u"course=+c1+&plan=+p+&review=%D9%85"_s, EducationFocusSource{u"c1"_s, none, u"p"_s, u"م"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EducationFocusLink::decodeSourceId(c.sourceId), c.decoded) << c.sourceId.toStdString();

    // The id and topic hold &, = and + on purpose: unescaped, they would split the pairs or turn
    // into spaces, and the round trip would not give back an equal source.
    const EducationFocusSource full{u"c&1"_s, u"فصل ۲ = مشتق + ۱۰۰٪"_s, u"p1"_s, u"r1"_s};
    EXPECT_EQ(EducationFocusLink::decodeSourceId(EducationFocusLink::encodeSourceId(full)), full);
    // Decoding a capture id keeps just the course; the chapter does not become a topic.
    EXPECT_EQ(EducationFocusLink::decodeSourceId(EducationFocusLink::encodeCaptureSourceId(u"k"_s, u"h"_s, u"c3"_s)),
              (EducationFocusSource{u"c3"_s, none, none, none}));
}

TEST(EducationTaskLinkTest, CourseTagsAndTheCourseOfATask)
{
    EXPECT_EQ(EducationTaskLink::tagsForCourse(u"  "_s), QStringList{u"source:education"_s});
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(EducationTaskLink::tagsForCourse(u"  c7 "_s),
              (QStringList{u"source:education"_s, u"education:course:c7"_s}));

    struct Case {
        QStringList tags;
        std::optional<QString> courseId;
    };
    // The first course tag with a non-blank id wins, so the blank one is skipped for c9, and c4 is
    // taken before c5. The prefix match is case-sensitive.
    const Case cases[] = {
        {{u"education:course: "_s, u"education:course:c9"_s}, u"c9"_s},
        {{u"Education:Course:c9"_s}, std::nullopt},
        {{u"source:education"_s, u"education:course: c4 "_s, u"education:course:c5"_s}, u"c4"_s},
        {{}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EducationTaskLink::courseIdOf(c.tags), c.courseId) << c.tags.join(u',').toStdString();
}

} // namespace
} // namespace vevuvi
