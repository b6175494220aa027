/*
 * Checks the values of a task and gathers the findings for all its fields in one result, so a form
 * can show them together. validate works on a normalised title and a trimmed description, while
 * the input itself stays unchanged. Optional times and durations are checked only when present,
 * and rules that compare two of them need both. Most breaches are errors; an estimate longer than
 * the schedule and a high defer count are warnings, which do not make the result invalid.
 */
#include "core/validators/task_validator.h"

#include "core/extensions/string_x.h"
#include "core/validators/title_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

ValidationIssue taskIssue(QString code, QString message, QString field,
                          ValidationSeverity severity = ValidationSeverity::error)
{
    return {std::move(code), std::move(message), std::move(field), severity};
}

} // namespace

QString TaskValidator::titleTooLongMessage()
{
    return u"عنوان نباید بیشتر از "_s + StringX::persianNumber(kMaximumTitleLength) + u" نویسه باشد."_s;
}

// Bidi controls go first so that the spaces around a removed one meet and are merged: "a", space,
// U+202E, space, "b" becomes "a b". In the other order both spaces would remain.
QString TaskValidator::normalizeTitle(const QString &title)
{
    return TitleText::withoutBidiControls(title).simplified();
}

int TaskValidator::titleLength(const QString &title)
{
    int length = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const char16_t u = title[i].unicode();
        if ((u >= 0x200B && u <= 0x200F) || u == 0x2060 || u == 0xFEFF)
            continue;
        // A pair is stepped over and counted once below; a lone surrogate also counts as one.
        // U+1F44D followed by "a" takes three code units but has length 2.
        if (QChar::isHighSurrogate(u) && i + 1 < title.size() && QChar::isLowSurrogate(title[i + 1].unicode()))
            ++i;
        ++length;
    }
    return length;
}

ValidationResult TaskValidator::validate(const TaskValidationInput &input) const
{
    QList<ValidationIssue> issues;

    const QString title = normalizeTitle(input.title);
    const QString description = input.description.trimmed();

    if (title.isEmpty()) {
        issues.append(taskIssue(u"task_title_required"_s, u"عنوان کار را وارد کنید."_s, u"title"_s));
    } else {
        if (titleLength(title) > kMaximumTitleLength) {
            issues.append(taskIssue(u"task_title_too_long"_s, titleTooLongMessage(), u"title"_s));
        }
        // normalizeTitle has already turned tabs and line breaks into spaces, so a hit here is
        // some other control, such as U+0007. Both branches carry the same message, and the else
        // keeps it from appearing twice for one title.
        if (TitleText::hasControl(title)) {
            issues.append(taskIssue(u"task_title_control_character"_s, u"عنوان شامل نویسهٔ نامعتبر است."_s, u"title"_s));
        } else if (TitleText::hasLoneSurrogate(title)) {
            issues.append(taskIssue(u"task_title_invalid_character"_s, u"عنوان شامل نویسهٔ نامعتبر است."_s, u"title"_s));
        }
    }

    // Counted in UTF-16 code units, unlike the title, so a surrogate pair uses 2 of the 4000.
    if (description.size() > kMaximumDescriptionLength) {
        issues.append(taskIssue(u"task_description_too_long"_s,
                                u"توضیحات نباید بیشتر از "_s + StringX::persianNumber(kMaximumDescriptionLength)
                                    + u" نویسه باشد."_s,
                                u"description"_s));
    }

    const std::optional<DateTime> &start = input.scheduledStart;
    const std::optional<DateTime> &end = input.scheduledEnd;
    if (end && !start) {
        issues.append(taskIssue(
            u"task_schedule_start_required"_s,
            u"برای بازهٔ برنامه‌ریزی‌شده، زمان شروع را مشخص کنید."_s,
            u"scheduledStart"_s));
    }
    // An end equal to the start is refused as well, so a complete range has a positive length.
    if (start && end && !end->isAfter(*start)) {
        issues.append(
            taskIssue(u"task_schedule_invalid_range"_s, u"زمان پایان باید پس از زمان شروع باشد."_s, u"scheduledEnd"_s));
    }
    // A due time equal to the start is accepted; only an earlier one is an error.
    if (input.dueAt && start && input.dueAt->isBefore(*start)) {
        issues.append(taskIssue(u"task_due_before_start"_s,
                                u"مهلت کار نمی‌تواند پیش از زمان شروع باشد."_s,
                                u"dueAt"_s));
    }

    if (const std::optional<Duration> &estimate = input.estimatedDuration) {
        // Zero is refused, while an estimate of exactly the maximum, 24 hours by default, passes.
        if (*estimate <= Duration::zero()) {
            issues.append(taskIssue(u"task_duration_not_positive"_s, u"مدت تخمینی باید بیشتر از صفر باشد."_s,
                                    u"estimatedDuration"_s));
        } else if (*estimate > _maximumEstimatedDuration) {
            const auto hours = std::chrono::duration_cast<std::chrono::hours>(_maximumEstimatedDuration).count();
            issues.append(taskIssue(u"task_duration_too_long"_s,
                                    u"مدت تخمینی نباید بیشتر از "_s + QString::number(hours) + u" ساعت باشد."_s,
                                    u"estimatedDuration"_s));
        }
        // Needs a complete schedule: an estimate of 2 hours for 09:00 to 10:00 gives the warning,
        // one of exactly 1 hour does not.
        if (start && end && *estimate > end->difference(*start)) {
            issues.append(
                taskIssue(u"task_duration_exceeds_schedule"_s,
                          u"مدت تخمینی از بازهٔ برنامه‌ریزی‌شده بیشتر است."_s,
                          u"estimatedDuration"_s, ValidationSeverity::warning));
        }
    }

    // With the threshold of 3, a count of -1 is an error, 0 to 2 pass silently and 3 or more gives
    // a warning.
    if (input.deferCount < 0) {
        issues.append(taskIssue(u"task_defer_count_negative"_s,
                                u"تعداد تعویق نمی‌تواند منفی باشد."_s, u"deferCount"_s));
    } else if (input.deferCount >= kDeferWarningThreshold) {
        issues.append(taskIssue(
            u"task_defer_threshold_reached"_s,
            u"این کار چندبار به تعویق افتاده؛ بهتر است سبک‌تر یا خرد شود."_s,
            u"deferCount"_s, ValidationSeverity::warning));
    }

    if (input.energyLevel < 1 || input.energyLevel > 3) {
        issues.append(
            taskIssue(u"task_energy_level_invalid"_s, u"سطح انرژی باید بین ۱ تا ۳ باشد."_s, u"energyLevel"_s));
    }

    // Both ends are allowed, by default 0 and 100.
    if (input.subtaskCount < 0 || input.subtaskCount > _maximumSubtasks) {
        issues.append(taskIssue(u"task_subtask_count_invalid"_s,
                                u"تعداد زیرکارها باید بین ۰ تا "_s + QString::number(_maximumSubtasks) + u" باشد."_s,
                                u"subtaskCount"_s));
    }

    return ValidationResult::fromIssues(issues);
}

} // namespace vevuvi
