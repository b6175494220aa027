/*
 * Runs EmailValidator over a table of addresses and compares the issue codes in order, then checks
 * the message texts and normalize. The table shows checks in stages: a missing address, an
 * overlong one or a bad overall format gives one code alone. Past those stages, the local part,
 * the domain and its last label are judged separately, so one address can collect up to three
 * codes in that order.
 */
#include "core/validators/email_validator.h"

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

struct EmailCase {
    const char *name;
    QString input;
    bool required;
    QStringList codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EmailCase. Failures then print the case name instead of raw bytes.
void PrintTo(const EmailCase &c, std::ostream *os)
{
    *os << c.name;
}

// Keeps the order of the issues, which lets the table check the sequence as well as the set of
// codes.
QStringList codesOf(const ValidationResult &result)
{
    QStringList codes;
    for (const ValidationIssue &issue : result.issues())
        codes.append(issue.code);
    return codes;
}

class EmailValidatorTable : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailValidatorTable, GivesCodesInOrder)
{
    const EmailCase &c = GetParam();
    const ValidationResult result = EmailValidator(c.required).validate(c.input);
    EXPECT_EQ(codesOf(result), c.codes);
    // Each issue here is an error, so an address is valid exactly when no code is reported.
    EXPECT_EQ(result.isValid(), c.codes.isEmpty());
    for (const ValidationIssue &issue : result.issues()) {
        EXPECT_EQ(issue.field, u"email"_s);
        EXPECT_EQ(issue.severity, ValidationSeverity::error);
    }
}

// The local part of 250 is far above its own limit of 64, yet only email_too_long is expected,
// which shows that the length check ends validation early.
const QString kTooLong = QString(250, u'a') + u"@x.io"_s; // 255 units, local part too long as well

// Limits are tested from both sides: a local part of 64 passes and 65 fails, a label of 63 passes
// and 64 fails. The longest valid address adds up as 64 + 1 + 63 + 1 + 63 + 1 + 61 = 254. An empty
// local part is a format error, but an empty domain is a domain error. "example." gives two codes
// because its empty last label fails both as a label and as an ending, while "c0m" is a fine label
// and fails only as an ending.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmailValidatorTable,
    ::testing::Values(
        EmailCase{"padded_upper_case_valid", u"  Ali.Rezaei@Example.COM \n"_s, true, {}},
        EmailCase{"all_allowed_specials_valid", u"a!#$%&'*+/=?^_`{|}~-.z@mail.example.org"_s, true, {}},
        EmailCase{"empty_required", u""_s, true, {u"email_required"_s}},
        EmailCase{"blank_required", u"   "_s, true, {u"email_required"_s}},
        EmailCase{"empty_optional_valid", u"  "_s, false, {}},
        EmailCase{"too_long_alone", kTooLong, true, {u"email_too_long"_s}},
        EmailCase{"exactly_254_valid",
                  QString(64, u'a') + u"@"_s + QString(63, u'b') + u"."_s + QString(63, u'c') + u"."_s
                      + QString(61, u'd'),
                  true,
                  {}},
        EmailCase{"starts_with_at", u"@example.com"_s, true, {u"email_invalid_format"_s}},
        EmailCase{"no_at", u"example.com"_s, true, {u"email_invalid_format"_s}},
        EmailCase{"two_ats", u"a@b@example.com"_s, true, {u"email_invalid_format"_s}},
        EmailCase{"double_dot_local", u"ali..r@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"leading_dot_local", u".ali@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"trailing_dot_local", u"ali.@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"space_in_local", u"ali r@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"persian_local", u"علی@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"local_65", QString(65, u'a') + u"@example.com"_s, true, {u"email_invalid_local_part"_s}},
        EmailCase{"local_64_valid", QString(64, u'a') + u"@example.com"_s, true, {}},
        EmailCase{"one_letter_labels", u"user@a.b"_s, true, {u"email_invalid_tld"_s}},
        EmailCase{"single_label", u"user@localhost"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"empty_domain", u"user@"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"trailing_dot_domain", u"user@example."_s, true, {u"email_invalid_domain"_s, u"email_invalid_tld"_s}},
        EmailCase{"empty_inner_label", u"user@mail..com"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"hyphen_edge_label", u"user@-mail.com"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"underscore_label", u"user@ma_il.com"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"label_64", u"user@"_s + QString(64, u'm') + u".com"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"newline_in_label", u"user@mail\n.com"_s, true, {u"email_invalid_domain"_s}},
        EmailCase{"digit_in_tld", u"user@example.c0m"_s, true, {u"email_invalid_tld"_s}},
        EmailCase{"hyphen_label_inside_valid", u"user@my-mail.co"_s, true, {}},
        EmailCase{"local_domain_and_tld",
                  u"a..b@x_y.c"_s,
                  true,
                  {u"email_invalid_local_part"_s, u"email_invalid_domain"_s, u"email_invalid_tld"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The default validator treats an address as required, so empty input yields a message. Index 0 is
// enough for the first three inputs since each stops at one issue; the last input fails in three
// places and gives the messages in code order.
TEST(EmailValidator_Messages_AreTheFixedTexts, Messages)
{
    const EmailValidator validator;
    EXPECT_EQ(validator.validate({}).issues().at(0).message, u"ایمیل را وارد کنید."_s);
    EXPECT_EQ(validator.validate(kTooLong).issues().at(0).message, u"نشانی ایمیل بیش از حد طولانی است."_s);
    EXPECT_EQ(validator.validate(u"x"_s).issues().at(0).message, u"قالب ایمیل معتبر نیست."_s);
    const auto all = validator.validate(u"a..b@x_y.c"_s).issues();
    EXPECT_EQ(all.at(0).message, u"بخش پیش از @ در ایمیل معتبر نیست."_s);
    EXPECT_EQ(all.at(1).message, u"دامنهٔ ایمیل معتبر نیست."_s);
    EXPECT_EQ(all.at(2).message, u"پسوند دامنهٔ ایمیل معتبر نیست."_s);
}

// Both the local part and the domain are lower-cased, and a tab counts as space to trim.
TEST(EmailValidator_Normalize_TrimsAndLowerCases, Normalize)
{
    EXPECT_EQ(EmailValidator::normalize(u"  Ali@Example.COM\t"_s), u"ali@example.com"_s);
}
