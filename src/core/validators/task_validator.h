#pragma once

#include "core/datetime/date_time.h"
#include "core/validators/validation_result.h"

#include <QString>

#include <chrono>
#include <optional>

namespace vevuvi {

// The values of a task being created or edited.
struct TaskValidationInput {
    QString title;
    QString description;
    std::optional<DateTime> dueAt;
    std::optional<DateTime> scheduledStart;
    std::optional<DateTime> scheduledEnd;
    std::optional<Duration> estimatedDuration;
    int deferCount = 0;
    int energyLevel = 2;
    int subtaskCount = 0;
};

// Rules a task must meet before the create and update use cases save it.
class TaskValidator {
public:
    static constexpr int kMaximumTitleLength = 120;
    static constexpr int kMaximumDescriptionLength = 4000;
    static constexpr int kDeferWarningThreshold = 3;

    explicit TaskValidator(int maximumSubtasks = 100, Duration maximumEstimatedDuration = std::chrono::hours(24))
        : _maximumSubtasks(maximumSubtasks), _maximumEstimatedDuration(maximumEstimatedDuration)
    {
    }

    int maximumSubtasks() const { return _maximumSubtasks; }
    Duration maximumEstimatedDuration() const { return _maximumEstimatedDuration; }

    // Without bidi controls, trimmed, with every inner run of white space made one space: the
    // title that is saved.
    // What a person is told when a title is longer than kMaximumTitleLength.
    static QString titleTooLongMessage();
    static QString normalizeTitle(const QString &title);
    // The length of a title as a person counts it: characters, a pair of surrogates as one,
    // the invisible joiners and marks (ZWNJ, ZWJ, LRM, RLM, the word joiner, the BOM) as none.
    static int titleLength(const QString &title);

    // The title rules apply to the normalised title.
    ValidationResult validate(const TaskValidationInput &input) const;

private:
    int _maximumSubtasks;
    Duration _maximumEstimatedDuration;
};

} // namespace vevuvi
