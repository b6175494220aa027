#include "features/auth/ui/auth_digits_validator.h"

#include "core/extensions/string_x.h"

#include <QLineEdit>

namespace vevuvi {

QValidator::State AuthLocalizedDigitsFormatter::validate(QString &input, int &pos) const
{
    input = StringX::toAsciiDigits(input);
    pos = int(input.size());
    return Acceptable;
}

AuthDigitsOnlyValidator::AuthDigitsOnlyValidator(int maxLength, QLineEdit *field)
    : QValidator(field), _maxLength(maxLength)
{
}

QValidator::State AuthDigitsOnlyValidator::validate(QString &input, int &pos) const
{
    QString digits;
    for (const QChar c : StringX::toAsciiDigits(input)) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits.size() > _maxLength) {
        // A full field refuses an insertion; a paste over a shorter text or a selection keeps
        // the first digits.
        if (_last.size() >= _maxLength && digits.contains(_last))
            return Invalid;
        digits.truncate(_maxLength);
    }
    _last = digits;
    input = digits;
    pos = int(input.size());
    return Acceptable;
}

QValidator::State AuthPhoneNumberValidator::validate(QString &input, int &pos) const
{
    QString kept;
    int digits = 0;
    for (const QChar c : StringX::toAsciiDigits(input)) {
        if (c >= u'0' && c <= u'9') {
            ++digits;
            kept.append(c);
        } else if (c == u'+' || c == u' ' || c == u'-' || c == u'(' || c == u')') {
            kept.append(c);
        } else if (c.isSpace()) {
            kept.append(u' ');
        }
    }
    if (digits > maxDigits)
        return Invalid;
    if (kept != input) {
        input = kept;
        pos = int(input.size());
    }
    return Acceptable;
}

} // namespace vevuvi
