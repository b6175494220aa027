#pragma once

#include "core/validators/task_validator.h"

#include <QString>

#include <optional>

namespace vevuvi {

class Task;
struct CreateTaskInput;

// The validator's view of a new task (no deferrals, no blocks) or of a changed one.
TaskValidationInput taskValidationInput(const CreateTaskInput &input);
TaskValidationInput taskValidationInput(const Task &task);

// Throws ValidationException when the result holds an error: the message of the result's
// first issue (a warning listed first supplies it), code "validation_error", and the
// first error message of each field.
void throwIfInvalid(const ValidationResult &result);

// Trimmed; empty counts as no id.
std::optional<QString> normalizedId(const std::optional<QString> &id);

} // namespace vevuvi
