/*
 * Checks how a validation result treats its list of issues: which ones count as equal, which
 * duplicates are dropped, and what is derived from the rest. Errors alone decide validity, the
 * field errors, the first error and the exception, while warnings are only carried along. The
 * tests build their issues by hand, so no validator is involved.
 */
#include "core/validators/validation_result.h"

#include "core/errors/app_exception.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// The struct takes message before field, while this helper takes the message last so that it can
// be left out. Both are strings, so a swapped order would still compile.
ValidationIssue issue(QString code, QString field, ValidationSeverity severity, QString message = u"پیام"_s)
{
    return {std::move(code), std::move(message), std::move(field), severity};
}

} // namespace

TEST(ValidationIssue_Equality_IgnoresMessageOnly, Equality)
{
    const auto a = issue(u"c"_s, u"f"_s, ValidationSeverity::error, u"one"_s);
    const auto b = issue(u"c"_s, u"f"_s, ValidationSeverity::error, u"two"_s);
    EXPECT_EQ(a, b);
    // Equal issues must hash alike, or the set below would keep both.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(QSet<ValidationIssue>({a, b}).size(), 1);

    // Each of these differs from a in one compared part: severity, field, then code.
    EXPECT_NE(a, issue(u"c"_s, u"f"_s, ValidationSeverity::warning));
    EXPECT_NE(a, issue(u"c"_s, u"g"_s, ValidationSeverity::error));
    EXPECT_NE(a, issue(u"d"_s, u"f"_s, ValidationSeverity::error));
}

TEST(ValidationResult_Empty_IsValid, Validity)
{
    const ValidationResult result;
    EXPECT_TRUE(result.isValid());
    EXPECT_TRUE(result.issues().isEmpty());
    EXPECT_TRUE(result.fieldErrors().isEmpty());
    EXPECT_TRUE(ValidationResult::fromIssues({}).isValid());
}

TEST(ValidationResult_WarningsOnly_StaysValid, Validity)
{
    const auto result = ValidationResult::fromIssues(
        {issue(u"w1"_s, u"a"_s, ValidationSeverity::warning), issue(u"w2"_s, u"b"_s, ValidationSeverity::warning)});
    EXPECT_TRUE(result.isValid());
    EXPECT_TRUE(result.hasWarnings());
    EXPECT_TRUE(result.fieldErrors().isEmpty());
    // Empty when there are only warnings, so callers must test it before reading it.
    EXPECT_FALSE(result.firstError().has_value());

    EXPECT_FALSE(ValidationResult::single(issue(u"e"_s, u"a"_s, ValidationSeverity::error)).isValid());
}

TEST(ValidationResult_FromIssues_DropsLaterDuplicatesKeepingFirst, Dedup)
{
    // The third issue repeats code, field and severity of the first and is dropped despite its
    // other text. The fourth differs in severity and stays, so four go in and three come out.
    const auto result = ValidationResult::fromIssues({
        issue(u"a"_s, u"x"_s, ValidationSeverity::error, u"first"_s),
        issue(u"b"_s, u"y"_s, ValidationSeverity::warning),
        issue(u"a"_s, u"x"_s, ValidationSeverity::error, u"second"_s),
        issue(u"a"_s, u"x"_s, ValidationSeverity::warning, u"third"_s),
    });
    ASSERT_EQ(result.issues().size(), 3);
    EXPECT_EQ(result.issues().at(0).message, u"first"_s);
    EXPECT_EQ(result.issues().at(1).code, u"b"_s);
    EXPECT_EQ(result.issues().at(2).message, u"third"_s);
}

TEST(ValidationResult_FieldErrors_FirstErrorPerFieldInFieldOrder, FieldErrors)
{
    const auto result = ValidationResult::fromIssues({
        issue(u"w"_s, u"deferCount"_s, ValidationSeverity::warning, u"defer warning"_s),
        issue(u"t1"_s, u"title"_s, ValidationSeverity::error, u"title first"_s),
        issue(u"d"_s, u"description"_s, ValidationSeverity::error, u"description"_s),
        issue(u"t2"_s, u"title"_s, ValidationSeverity::error, u"title second"_s),
        issue(u"e"_s, u"deferCount"_s, ValidationSeverity::warning, u"defer warning 2"_s),
    });
    // The second title error is left out, and deferCount has only warnings, so it gets no entry.
    const FieldErrors errors = result.fieldErrors();
    EXPECT_EQ(errors.fields(), (QStringList{u"title"_s, u"description"_s}));
    EXPECT_EQ(errors.value(u"title"_s), u"title first"_s);
    EXPECT_FALSE(errors.contains(u"deferCount"_s));
    EXPECT_EQ(result.firstError()->code, u"t1"_s);
}

TEST(ValidationResult_ToException_FirstErrorMessageAndFieldErrors, Exception)
{
    const auto result = ValidationResult::fromIssues({
        issue(u"w"_s, u"estimatedDuration"_s, ValidationSeverity::warning, u"هشدار"_s),
        issue(u"e"_s, u"energyLevel"_s, ValidationSeverity::error, u"خطا"_s),
    });
    // The leading warning is skipped for the message. The code is that of the exception, not the
    // issue's own.
    const ValidationException e = result.toException();
    EXPECT_EQ(e.message(), u"خطا"_s);
    EXPECT_EQ(e.code(), u"validation_error"_s);
    EXPECT_EQ(e.fieldErrors(), (FieldErrors{{u"energyLevel"_s, u"خطا"_s}}));
}
