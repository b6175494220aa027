/*
 * Checks a typed e-mail address and reports its findings under the field "email". validate
 * normalises the text, then stops at the first of three basic failures: empty though required, too
 * long, or not exactly one @ with text before it. After that the local part, the domain and its
 * last label are judged separately, so one address can collect several issues. The character
 * helpers accept ASCII only, so letters of other scripts are refused.
 */
#include "core/validators/email_validator.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qsizetype kMaxEmailLength = 254;
constexpr qsizetype kMaxLocalPartLength = 64;
constexpr qsizetype kMaxLabelLength = 63;
constexpr qsizetype kMaxTldLength = 63;

ValidationIssue emailIssue(QString code, QString message)
{
    return {std::move(code), std::move(message), u"email"_s, ValidationSeverity::error};
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLocalPartCharacter(QChar c)
{
    if (isAsciiLetter(c) || isAsciiDigit(c))
        return true;
    // The array also holds the literal's closing zero, which the loop skips so that U+0000 in the
    // input is not accepted.
    static constexpr char16_t kSpecials[] = u"!#$%&'*+/=?^_`{|}~-.";
    for (char16_t s : kSpecials) {
        if (s != 0 && c == QChar(s))
            return true;
    }
    return false;
}

// Expects a non-empty part, which validate ensures by refusing an @ at index 0.
bool isValidLocalPart(const QString &local)
{
    if (local.size() > kMaxLocalPartLength)
        return false;
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u".."_s))
        return false;
    for (QChar c : local) {
        if (!isLocalPartCharacter(c))
            return false;
    }
    return true;
}

bool isValidLabel(const QString &label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength)
        return false;
    if (label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    for (QChar c : label) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'-')
            return false;
    }
    return true;
}

bool isValidTld(const QString &label)
{
    if (label.size() < 2 || label.size() > kMaxTldLength)
        return false;
    for (QChar c : label) {
        if (!isAsciiLetter(c))
            return false;
    }
    return true;
}

} // namespace

QString EmailValidator::normalize(const QString &email)
{
    return email.trimmed().toLower();
}

ValidationResult EmailValidator::validate(const QString &email) const
{
    const QString value = normalize(email);
    if (value.isEmpty()) {
        if (!_required)
            return {};
        return ValidationResult::single(emailIssue(u"email_required"_s, u"ایمیل را وارد کنید."_s));
    }
    if (value.size() > kMaxEmailLength) {
        return ValidationResult::single(emailIssue(u"email_too_long"_s, u"نشانی ایمیل بیش از حد طولانی است."_s));
    }
    const qsizetype at = value.indexOf(u'@');
    if (at <= 0 || value.indexOf(u'@', at + 1) >= 0) {
        return ValidationResult::single(emailIssue(u"email_invalid_format"_s, u"قالب ایمیل معتبر نیست."_s));
    }

    QList<ValidationIssue> issues;
    if (!isValidLocalPart(value.left(at))) {
        issues.append(emailIssue(u"email_invalid_local_part"_s, u"بخش پیش از @ در ایمیل معتبر نیست."_s));
    }

    const QString domain = value.mid(at + 1);
    // An empty domain still splits into one empty label, and "b..de" has an empty middle label
    // that isValidLabel refuses.
    const QStringList labels = domain.split(u'.');
    bool domainValid = !domain.isEmpty() && labels.size() >= 2;
    for (qsizetype i = 0; domainValid && i < labels.size(); ++i)
        domainValid = isValidLabel(labels.at(i));
    if (!domainValid)
        issues.append(emailIssue(u"email_invalid_domain"_s, u"دامنهٔ ایمیل معتبر نیست."_s));

    if (labels.size() >= 2 && !isValidTld(labels.constLast()))
        issues.append(emailIssue(u"email_invalid_tld"_s, u"پسوند دامنهٔ ایمیل معتبر نیست."_s));

    return ValidationResult::fromIssues(issues);
}

} // namespace vevuvi
