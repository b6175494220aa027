/*
 * Collects validator issues into a result and turns that result into field messages or an
 * exception. Validity depends on errors alone, so a result holding nothing but warnings still
 * passes. The order of the issues is kept and matters, because the first error supplies the
 * exception's message and the first one of a field its field message.
 */
#include "core/validators/validation_result.h"

#include "core/errors/app_exception.h"

#include <QHash>
#include <QHashFunctions>

namespace vevuvi {

size_t qHash(const ValidationIssue &issue, size_t seed) noexcept
{
    // Covers exactly what operator== compares; adding the message would let equal issues hash
    // differently.
    return qHashMulti(seed, issue.code, issue.field, static_cast<int>(issue.severity));
}

ValidationResult ValidationResult::fromIssues(const QList<ValidationIssue> &issues)
{
    ValidationResult result;
    result._issues.reserve(issues.size());
    for (const ValidationIssue &issue : issues) {
        // An equal issue with another message is dropped too, so the first message stays.
        if (!result._issues.contains(issue))
            result._issues.append(issue);
    }
    return result;
}

ValidationResult ValidationResult::single(ValidationIssue issue)
{
    ValidationResult result;
    result._issues.append(std::move(issue));
    return result;
}

bool ValidationResult::isValid() const
{
    for (const ValidationIssue &issue : _issues) {
        if (issue.isError())
            return false;
    }
    return true;
}

bool ValidationResult::hasWarnings() const
{
    for (const ValidationIssue &issue : _issues) {
        if (issue.severity == ValidationSeverity::warning)
            return true;
    }
    return false;
}

FieldErrors ValidationResult::fieldErrors() const
{
    FieldErrors errors;
    for (const ValidationIssue &issue : _issues) {
        if (issue.isError())
            errors.insertIfAbsent(issue.field, issue.message);
    }
    return errors;
}

std::optional<ValidationIssue> ValidationResult::firstError() const
{
    for (const ValidationIssue &issue : _issues) {
        if (issue.isError())
            return issue;
    }
    return std::nullopt;
}

ValidationException ValidationResult::toException() const
{
    const std::optional<ValidationIssue> error = firstError();
    // Without an error the first issue's message is used, or an empty one when there are no
    // issues, since constFirst needs a non-empty list.
    QString message = error ? error->message : (_issues.isEmpty() ? QString() : _issues.constFirst().message);
    return ValidationException(std::move(message), QStringLiteral("validation_error"), fieldErrors());
}

} // namespace vevuvi
