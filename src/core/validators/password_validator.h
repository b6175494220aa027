#pragma once

#include "core/validators/validation_result.h"

#include <QString>

namespace vevuvi {

// Length bounds of a password, in UTF-16 code units.
struct PasswordPolicy {
    int minimumLength = 15;
    int maximumLength = 128;
};

// What the validator found about one password.
class PasswordValidation {
public:
    explicit PasswordValidation(ValidationResult result) : _result(std::move(result)) {}

    const ValidationResult &result() const { return _result; }
    bool isValid() const { return _result.isValid(); }

private:
    ValidationResult _result;
};

// Checks a new password (field "password"): length only, plus a warning for long runs of
// one character. There are no character-class rules and no list of forbidden passwords.
class PasswordValidator {
public:
    explicit PasswordValidator(PasswordPolicy policy = {}) : _policy(policy) {}

    const PasswordPolicy &policy() const { return _policy; }

    PasswordValidation evaluate(const QString &password) const;
    ValidationResult validate(const QString &password) const { return evaluate(password).result(); }

private:
    PasswordPolicy _policy;
};

} // namespace vevuvi
