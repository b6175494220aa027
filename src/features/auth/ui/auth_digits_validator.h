#pragma once

#include <QValidator>

class QLineEdit;

namespace vevuvi {

// Turns typed Persian and Arabic-Indic digits into ASCII digits and puts the caret at the end.
class AuthLocalizedDigitsFormatter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// The input of a code or number field: digits normalised, everything else dropped, at most
// `maxLength` digits. Longer input is cut to its first digits, but an edit of a field that
// already holds `maxLength` digits that would make it longer is refused.
class AuthDigitsOnlyValidator : public QValidator {
    Q_OBJECT

public:
    AuthDigitsOnlyValidator(int maxLength, QLineEdit *field);
    State validate(QString &input, int &pos) const override;
    int maxLength() const noexcept { return _maxLength; }

private:
    int _maxLength;
    // The last text let through: the field's text before the edit being checked.
    mutable QString _last;
};

// The input of the mobile number field: every way of writing a number that the sign-in state
// machine takes (a leading 0, "+98" or "0098", spaces, hyphens and brackets, Persian or
// Arabic-Indic digits), with the digits made ASCII. Other characters are dropped; an edit that
// would give more than 14 digits is refused.
class AuthPhoneNumberValidator : public QValidator {
    Q_OBJECT

public:
    static constexpr int maxDigits = 14; // "0098" and ten digits

    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace vevuvi
