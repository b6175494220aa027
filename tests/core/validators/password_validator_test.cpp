/*
 * Runs PasswordValidator over a table of passwords, comparing issue codes, severities and overall
 * validity, then checks the messages under the default and a custom policy. Length problems are
 * errors and make a password invalid, while a long run of one character is only a warning. A
 * password can therefore be valid and still carry an issue.
 */
#include "core/validators/password_validator.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

struct PasswordCase {
    const char *name;
    QString password;
    QStringList codes;
    bool valid;
};

void PrintTo(const PasswordCase &c, std::ostream *os)
{
    *os << c.name;
}

class PasswordValidatorTable : public ::testing::TestWithParam<PasswordCase> {};

// One code point stored as two UTF-16 units, so in a row of these no two neighbouring units are
// equal. A run can be found only by comparing whole code points.
const QString kGrin = QString::fromUcs4(U"\U0001F600");

// n distinct-looking characters without any run.
QString varied(int n)
{
    QString out;
    // The letters cycle from a to z and start over, so neighbours differ at any length, even where
    // z meets a. That keeps the repetition warning out of the pure length cases.
    for (int i = 0; i < n; ++i)
        out.append(QChar(u'a' + i % 26));
    return out;
}

TEST_P(PasswordValidatorTable, GivesCodesInOrder)
{
    const PasswordCase &c = GetParam();
    const PasswordValidation validation = PasswordValidator().evaluate(c.password);
    QStringList codes;
    for (const ValidationIssue &issue : validation.result().issues()) {
        codes.append(issue.code);
        EXPECT_EQ(issue.field, u"password"_s);
        EXPECT_EQ(issue.severity, issue.code == u"password_repeated_sequence"_s ? ValidationSeverity::warning
                                                                                : ValidationSeverity::error);
    }
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(validation.isValid(), c.valid);
    // The shorter validate call must give the same result as the one held by evaluate.
    EXPECT_EQ(PasswordValidator().validate(c.password), validation.result());
}

// The default bounds are 15 and 128, both inclusive, and a run counts from four equal characters.
// Replacing a with z in the eleven letters keeps the first run at exactly four, and the b in
// "aaab" keeps the run of three from touching the next a. Fifteen spaces are valid with a warning,
// so spaces are neither trimmed nor treated as empty. Four line breaks do not count as a run.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordValidatorTable,
    ::testing::Values(
        PasswordCase{"empty", u""_s, {u"password_required"_s}, false},
        PasswordCase{"fifteen_spaces", QString(15, u' '), {u"password_repeated_sequence"_s}, true},
        PasswordCase{"fourteen", varied(14), {u"password_too_short"_s}, false},
        PasswordCase{"fifteen", varied(15), {}, true},
        PasswordCase{
            "aaaa_then_eleven", u"aaaa"_s + varied(11).replace(u'a', u'z'), {u"password_repeated_sequence"_s}, true},
        PasswordCase{"three_in_a_row", u"aaab"_s + varied(11), {}, true},
        PasswordCase{
            "short_and_repeated", u"1111"_s, {u"password_too_short"_s, u"password_repeated_sequence"_s}, false},
        PasswordCase{"max", varied(128), {}, true},
        PasswordCase{"over_max", varied(129), {u"password_too_long"_s}, false},
        PasswordCase{"repeated_emoji", kGrin.repeated(4) + varied(11), {u"password_repeated_sequence"_s}, true},
        PasswordCase{"three_emoji", kGrin.repeated(3) + varied(12), {}, true},
        PasswordCase{"persian_run", u"سسسس"_s + varied(11), {u"password_repeated_sequence"_s}, true},
        PasswordCase{"line_breaks_not_a_run", u"\n\n\n\n"_s + varied(11), {}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(PasswordValidator_LengthMessages_NameBoundsInAsciiDigits, Messages)
{
    const PasswordValidator validator;
    EXPECT_PERSIAN_EQ(validator.validate(u"x"_s).issues().at(0).message, u"رمز عبور باید دستکم ۱۵ نویسه باشد."_s);
    EXPECT_PERSIAN_EQ(validator.validate(varied(129)).issues().at(0).message,
                      u"رمز عبور نباید بیشتر از ۱۲۸ نویسه باشد."_s);
    EXPECT_PERSIAN_EQ(validator.validate({}).issues().at(0).message, u"رمز عبور را وارد کنید."_s);
    // Fifteen characters just meet the minimum, so the repetition warning is the first issue and
    // not a length error.
    EXPECT_PERSIAN_EQ(validator.validate(QString(15, u'x')).issues().at(0).message,
                      u"از تکرار طولانی یک نویسه در رمز عبور خودداری کنید."_s);

    // The numbers in the messages follow the policy: with bounds of 8 and 10, lengths 7 and 11
    // fail and 9 passes.
    const PasswordValidator custom(PasswordPolicy{.minimumLength = 8, .maximumLength = 10});
    EXPECT_PERSIAN_EQ(custom.validate(varied(7)).issues().at(0).message, u"رمز عبور باید دستکم ۸ نویسه باشد."_s);
    EXPECT_PERSIAN_EQ(custom.validate(varied(11)).issues().at(0).message, u"رمز عبور نباید بیشتر از ۱۰ نویسه باشد."_s);
    EXPECT_TRUE(custom.validate(varied(9)).issues().isEmpty());
}
