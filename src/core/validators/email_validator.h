#pragma once

#include "core/validators/validation_result.h"

#include <QString>

namespace vevuvi {

// Checks an e-mail address as typed into a form (field "email").
class EmailValidator {
public:
    explicit EmailValidator(bool required = true) : _required(required) {}

    bool required() const { return _required; }

    // Trimmed and lower-cased.
    static QString normalize(const QString &email);

    ValidationResult validate(const QString &email) const;

private:
    bool _required;
};

} // namespace vevuvi
