#pragma once

#include "core/errors/field_errors.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace vevuvi {

class ValidationException;

enum class ValidationSeverity { error, warning };

constexpr auto enumNameTable(ValidationSeverity)
{
    return enumNames(u"error", u"warning");
}

// One finding of a validator: what is wrong, with which field, and whether it blocks.
struct ValidationIssue {
    QString code;
    QString message;
    QString field;
    ValidationSeverity severity = ValidationSeverity::error;

    bool isError() const { return severity == ValidationSeverity::error; }

    // The message does not count.
    friend bool operator==(const ValidationIssue &a, const ValidationIssue &b)
    {
        return a.code == b.code && a.field == b.field && a.severity == b.severity;
    }
};

size_t qHash(const ValidationIssue &issue, size_t seed = 0) noexcept;

// The findings of one validation. Without issues of severity error it is valid.
class ValidationResult {
public:
    // The valid result.
    ValidationResult() = default;

    // Drops later duplicates, keeping the first-seen order.
    static ValidationResult fromIssues(const QList<ValidationIssue> &issues);
    static ValidationResult single(ValidationIssue issue);

    const QList<ValidationIssue> &issues() const { return _issues; }
    bool isValid() const;
    bool hasWarnings() const;
    // The first error message of each field, in the order the fields first appear.
    FieldErrors fieldErrors() const;
    // The first issue of severity error, if any.
    std::optional<ValidationIssue> firstError() const;

    // What a use case throws for an invalid result: the first error's message, the code
    // "validation_error" and fieldErrors().
    ValidationException toException() const;

    friend bool operator==(const ValidationResult &a, const ValidationResult &b) { return a._issues == b._issues; }

private:
    QList<ValidationIssue> _issues;
};

} // namespace vevuvi

template <>
struct std::hash<vevuvi::ValidationIssue> {
    size_t operator()(const vevuvi::ValidationIssue &issue) const noexcept { return vevuvi::qHash(issue); }
};
