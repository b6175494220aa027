/*
 * Judges a new password by its length and by long runs of one character. evaluate returns at once
 * for an empty password; otherwise it gathers its findings into one result. A length error makes
 * that result invalid, whereas a run is only a warning and leaves isValid true. The text is taken
 * as given, without trimming, so spaces count towards the length.
 */
#include "core/validators/password_validator.h"

#include "core/extensions/string_x.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int kRepeatedRunLength = 4;

ValidationIssue passwordIssue(QString code, QString message, ValidationSeverity severity)
{
    return {std::move(code), std::move(message), u"password"_s, severity};
}

bool isLineTerminator(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

// True when one character (a whole code point, so a surrogate pair counts as one) appears
// at least four times in a row. Line terminators do not count as characters here.
bool hasRepeatedRun(const QString &text)
{
    char32_t previous = 0;
    int run = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        // Joins a surrogate pair and steps over its second half, so four equal characters outside
        // the BMP make a run of 4 although they take eight code units.
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (isLineTerminator(c)) {
            // Zero makes the next character start a new run even if it equals previous: "aaa", a
            // line feed and "a" end with a run of 1, not 4.
            run = 0;
            continue;
        }
        // Testing run first keeps a leading U+0000 from matching the starting value of previous;
        // it counts as 1.
        run = (run > 0 && c == previous) ? run + 1 : 1;
        previous = c;
        if (run >= kRepeatedRunLength)
            return true;
    }
    return false;
}

} // namespace

PasswordValidation PasswordValidator::evaluate(const QString &password) const
{
    if (password.isEmpty()) {
        return PasswordValidation(ValidationResult::single(
            passwordIssue(u"password_required"_s, u"رمز عبور را وارد کنید."_s, ValidationSeverity::error)));
    }

    QList<ValidationIssue> issues;
    // size() counts a surrogate pair as 2. Lengths equal to either bound pass, by default 15 and
    // 128.
    if (password.size() < _policy.minimumLength) {
        issues.append(passwordIssue(u"password_too_short"_s,
                                    u"رمز عبور باید دست‌کم "_s
                                        + StringX::persianNumber(_policy.minimumLength) + u" نویسه باشد."_s,
                                    ValidationSeverity::error));
    }
    if (password.size() > _policy.maximumLength) {
        issues.append(passwordIssue(u"password_too_long"_s,
                                    u"رمز عبور نباید بیشتر از "_s + StringX::persianNumber(_policy.maximumLength)
                                        + u" نویسه باشد."_s,
                                    ValidationSeverity::error));
    }
    if (hasRepeatedRun(password)) {
        issues.append(passwordIssue(u"password_repeated_sequence"_s,
                                    u"از تکرار طولانی یک نویسه در رمز عبور خودداری کنید."_s,
                                    ValidationSeverity::warning));
    }
    return PasswordValidation(ValidationResult::fromIssues(issues));
}

} // namespace vevuvi
