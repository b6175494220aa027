/*
 * Creates, edits, toggles and deletes agenda items and study plans, storing each change through
 * the repository and then bringing its reminders into line. Input is checked first, and a
 * ValidationException leaves nothing stored. After a create, edit or toggle, the value returned by
 * the repository goes to syncItem or syncPlan, which read the setup again; deletions cancel
 * reminders instead. The reminder step runs under quietReminder, so its failure is logged and the
 * stored result still reaches the caller. Creating and editing a plan share cleanPlan and
 * requireStudyDays and differ there just in some messages.
 */
#include "features/education/domain/usecases/education_agenda_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_study_plan_scheduler.h"
#include "features/education/domain/usecases/education_validators.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Tasks are named before they are awaited: g++ 12 destroys a temporary built inside a co_await twice.

namespace vevuvi {

namespace {

// Only class sessions repeat. For another kind the requested recurrence is dropped, so an exam
// sent with one is stored with `none`. Callers pass this result, not the raw input, to
// validateWeekdays, so both agree.
EducationAgendaRecurrence recurrenceFor(EducationAgendaKind kind, EducationAgendaRecurrence recurrence)
{
    return kind == EducationAgendaKind::classSession ? recurrence : EducationAgendaRecurrence::none;
}

// Reloads the setup and plans the item's reminders from it. Run quietly: once the write is stored the call
// succeeds, so a retry does not store it twice.
QCoro::Task<void> syncItem(EducationUseCaseServices s, EducationAgendaItem item)
{
    // Read after the write, so the coordinator plans from a setup fetched once the item was
    // stored. A failed read throws from here and is caught by the caller's own quietReminder.
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    EducationSetup setup = co_await std::move(reading);
    QCoro::Task<void> syncing = quietReminder(s.reminders->syncAgendaItem(std::move(item), std::move(setup)));
    co_await std::move(syncing);
}

// Same steps as syncItem, for a plan. The parameters are taken by value because the coroutine
// still needs them after its first suspension.
QCoro::Task<void> syncPlan(EducationUseCaseServices s, EducationStudyPlan plan)
{
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    EducationSetup setup = co_await std::move(reading);
    QCoro::Task<void> syncing = quietReminder(s.reminders->syncStudyPlan(std::move(plan), std::move(setup)));
    co_await std::move(syncing);
}

// Texts for the checks in cleanPlan whose wording depends on the caller; its other messages are
// fixed there.
struct PlanMessages {
    QString titleBlank;
    QString titleLong;
    QString minutes;
};

// Built on the first call and kept until the program ends, so the returned reference doesn't
// dangle.
const PlanMessages &creationMessages()
{
    static const PlanMessages messages{u"نام برنامه مطالعه را وارد کن."_s, u"نام برنامه بیش از حد طولانی است."_s,
                                       u"مدت هر جلسه باید بین ۱۰ تا ۲۴۰ دقیقه باشد."_s};
    return messages;
}

// Blank and too long titles share one text here, so an edit doesn't tell the two apart.
const PlanMessages &editMessages()
{
    static const PlanMessages messages{u"نام برنامه مطالعه معتبر نیست."_s, u"نام برنامه مطالعه معتبر نیست."_s,
                                       u"مدت جلسه مطالعه معتبر نیست."_s};
    return messages;
}

// Checked values ready to store: trimmed title, cleaned weekdays, and both dates as local
// midnights in UTC. Minutes are absent because cleanPlan just checks their range; callers take
// them from the input.
struct CleanPlan {
    QString title;
    QList<int> weekdays;
    DateTime startsOn;
    DateTime targetDate;
    std::optional<QString> targetItemId;
};

// Title, minutes, weekdays, dates and target exam, in that order.
CleanPlan cleanPlan(const EducationSetup &setup, const QString &courseId, const QString &title, int minutes,
                    const QList<int> &weekdays, const DateTime &startsOn, const DateTime &targetDate,
                    const std::optional<QString> &targetItemId, const PlanMessages &messages)
{
    CleanPlan clean;
    clean.title = title.trimmed();
    if (clean.title.isEmpty())
        throw ValidationException(messages.titleBlank);
    // Counted after trimming, in UTF-16 code units: 120 pass, 121 are refused.
    if (clean.title.size() > 120)
        throw ValidationException(messages.titleLong);
    // Both ends are allowed: 10 and 240 pass, 9 and 241 throw.
    if (minutes < 10 || minutes > 240)
        throw ValidationException(messages.minutes);
    clean.weekdays = cleanEducationWeekdays(weekdays);
    if (clean.weekdays.isEmpty())
        throw ValidationException(u"حداقل یک روز مطالعه را انتخاب کن."_s);
    // Both dates are cut to their day before they are compared, so the time of day has no effect:
    // a start at 18:00 and a target at 09:00 of the same day become equal, and isBefore lets them
    // pass.
    clean.startsOn = CreateEducationStudyPlan::dateOnly(startsOn);
    clean.targetDate = CreateEducationStudyPlan::dateOnly(targetDate);
    if (clean.targetDate.isBefore(clean.startsOn))
        throw ValidationException(u"تاریخ هدف باید بعد از شروع برنامه باشد."_s);
    clean.targetItemId = normalizedEducationText(targetItemId);
    // A plan may have no target. A given one must be an exam of this same course in the setup; an
    // assignment, or an exam of another course, is refused.
    if (clean.targetItemId) {
        const bool valid = std::any_of(setup.agendaItems.cbegin(), setup.agendaItems.cend(), [&](const auto &item) {
            return item.id == *clean.targetItemId && item.courseId == courseId
                   && item.kind == EducationAgendaKind::exam;
        });
        if (!valid)
            throw ValidationException(u"امتحان انتخاب‌شده معتبر نیست."_s);
    }
    return clean;
}

// Weekdays and dates can each be valid and still never meet, such as a plan from Monday to
// Wednesday of one week with only Friday chosen. The scheduler is also told whether the plan has a
// target exam, so this needs the finished plan.
void requireStudyDays(const EducationStudyPlan &plan)
{
    if (EducationStudyPlanScheduler::scheduledDates(plan.startsOn, plan.targetDate, plan.weekdays,
                                                    plan.targetAgendaItemId.has_value())
            .isEmpty())
        throw ValidationException(
            u"با روزهای انتخاب‌شده تا تاریخ هدف، جلسه‌ای برای مطالعه باقی نمی‌ماند."_s);
}

} // namespace

QCoro::Task<EducationAgendaItem> CreateEducationAgendaItem::call(CreateEducationAgendaItemInput input)
{
    // A copy in the coroutine frame, so nothing after a suspension reads the use case object
    // through `this`.
    const EducationUseCaseServices s = _s;
    const DateTime now = s.clock->utcNow();
    const EducationAgendaRecurrence recurrence = recurrenceFor(input.kind, input.recurrence);
    const QString id = s.uuids->generateSortable();
    const QString courseId = input.courseId.trimmed();
    const QString title = EducationAgendaValidator::validateTitle(input.title);
    const DateTime scheduledAt = input.scheduledAt.toUtc();
    const std::optional<int> duration = EducationAgendaValidator::classDuration(input.kind, input.durationMinutes);
    // Gets the time as entered, not the UTC value, because the two can fall on different weekdays:
    // at UTC+3:30, 01:00 on Sunday is 21:30 on Saturday in UTC.
    const QList<int> weekdays =
        EducationAgendaValidator::validateWeekdays(input.kind, recurrence, input.scheduledAt, input.weekdays);
    const std::optional<QString> note = EducationAgendaValidator::cleanNote(input.note);
    // An item of a course that is gone would be stored out of sight and still be reminded.
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    if (!setup.courseById(courseId))
        throw ValidationException(u"این درس دیگر وجود ندارد."_s);
    // Positional, so the order must follow the fields of EducationAgendaItem. One clock reading
    // fills both times at the end, so they are equal in a new item.
    EducationAgendaItem item{id,         courseId, input.kind, title,        scheduledAt, duration,
                             recurrence, weekdays, note,       std::nullopt, now,         now};
    QCoro::Task<EducationAgendaItem> writing = s.repository->createAgendaItem(std::move(item));
    EducationAgendaItem stored = co_await std::move(writing);
    // This outer quietReminder covers the setup read in syncItem, which the inner one there
    // doesn't. `stored` is passed as a copy because it is still returned below.
    QCoro::Task<void> syncing = quietReminder(syncItem(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

QCoro::Task<EducationAgendaItem> UpdateEducationAgendaItem::call(UpdateEducationAgendaItemInput input)
{
    const EducationUseCaseServices s = _s;
    const std::optional<QString> note = EducationAgendaValidator::cleanNote(input.note);
    const QString title = EducationAgendaValidator::validateTitle(input.title);
    const DateTime scheduledAt = input.scheduledAt.toUtc();
    const std::optional<int> duration = EducationAgendaValidator::classDuration(input.kind, input.durationMinutes);
    const EducationAgendaRecurrence recurrence = recurrenceFor(input.kind, input.recurrence);
    const QList<int> weekdays =
        EducationAgendaValidator::validateWeekdays(input.kind, recurrence, input.scheduledAt, input.weekdays);
    EducationAgendaItem::Changes changes;
    changes.updatedAt = s.clock->utcNow();
    changes.kind = input.kind;
    changes.title = title;
    changes.scheduledAt = scheduledAt;
    changes.durationMinutes = duration;
    // Set exactly when there is no duration, so that an old one is removed rather than kept.
    // Weekdays and note below follow the same pattern.
    changes.clearDuration = !duration;
    changes.recurrence = recurrence;
    changes.weekdays = weekdays;
    changes.clearWeekdays = weekdays.isEmpty();
    changes.note = note;
    changes.clearNote = !note;
    // Whatever `changes` doesn't name comes from the caller's `input.item`, not from a fresh read.
    QCoro::Task<EducationAgendaItem> writing = s.repository->updateAgendaItem(input.item.copyWith(changes));
    EducationAgendaItem stored = co_await std::move(writing);
    QCoro::Task<void> syncing = quietReminder(syncItem(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

QCoro::Task<void> DeleteEducationAgendaItem::call(QString itemId)
{
    if (itemId.trimmed().isEmpty())
        throw ValidationException(u"شناسه برنامه تحصیلی معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<void> deleting = s.repository->deleteAgendaItem(itemId);
    // Awaited before the cancelling: if the deletion throws, the reminders are left in place.
    co_await std::move(deleting);
    QCoro::Task<void> cancelling = quietReminder(s.reminders->cancelAgendaItem(itemId.trimmed()));
    co_await std::move(cancelling);
}

QCoro::Task<EducationAgendaItem> ToggleEducationAssignment::call(EducationAgendaItem item)
{
    if (item.kind != EducationAgendaKind::assignment)
        throw ValidationException(u"فقط تکلیف را می‌توان انجام‌شده علامت زد."_s);
    const EducationUseCaseServices s = _s;
    const DateTime now = s.clock->utcNow();
    EducationAgendaItem::Changes changes;
    changes.updatedAt = now;
    // The completion time is itself the done state. An item that has one loses it; an item without
    // one gets `now`, the same instant as updatedAt.
    if (item.completedAt)
        changes.clearCompletedAt = true;
    else
        changes.completedAt = now;
    QCoro::Task<EducationAgendaItem> writing = s.repository->updateAgendaItem(item.copyWith(changes));
    EducationAgendaItem stored = co_await std::move(writing);
    QCoro::Task<void> syncing = quietReminder(syncItem(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

DateTime CreateEducationStudyPlan::dateOnly(const DateTime &at)
{
    // The day is taken in local time before going back to UTC. At UTC+3:30, 22:00 UTC on the 10th
    // is 01:30 on the 11th, whose midnight is 20:30 UTC on the 10th. The UTC date of a result can
    // thus be the day before.
    const DateTime local = at.toLocal();
    return DateTime::local(local.year(), local.month(), local.day()).toUtc();
}

QCoro::Task<EducationStudyPlan> CreateEducationStudyPlan::call(CreateEducationStudyPlanInput input)
{
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    // Read before the validation, since the course and the target exam are checked against it.
    const EducationSetup setup = co_await std::move(reading);
    const QString courseId = input.courseId.trimmed();
    if (!setup.courseById(courseId))
        throw ValidationException(u"درس انتخاب‌شده پیدا نشد."_s);
    const CleanPlan clean = cleanPlan(setup, courseId, input.title, input.minutesPerSession, input.weekdays,
                                      input.startsOn, input.targetDate, input.targetAgendaItemId, creationMessages());
    const DateTime now = s.clock->utcNow();
    EducationStudyPlan plan{s.uuids->generateSortable(),
                            courseId,
                            clean.title,
                            clean.startsOn,
                            clean.targetDate,
                            input.minutesPerSession,
                            clean.weekdays,
                            clean.targetItemId,
                            now,
                            now,
                            std::nullopt};
    // Has to come before the save, which moves `plan` away.
    requireStudyDays(plan);
    QCoro::Task<EducationStudyPlan> writing = s.repository->saveStudyPlan(std::move(plan));
    EducationStudyPlan stored = co_await std::move(writing);
    QCoro::Task<void> syncing = quietReminder(syncPlan(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

QCoro::Task<EducationStudyPlan> UpdateEducationStudyPlan::call(UpdateEducationStudyPlanInput input)
{
    const EducationUseCaseServices s = _s;
    QCoro::Task<EducationSetup> reading = s.repository->getSetup();
    const EducationSetup setup = co_await std::move(reading);
    // saveStudyPlan also stores new plans, so without this check an edit could bring back a plan
    // deleted in the meantime.
    const bool planStored = std::any_of(setup.studyPlans.cbegin(), setup.studyPlans.cend(),
                                        [&input](const EducationStudyPlan &p) { return p.id == input.plan.id; });
    if (!planStored || !setup.courseById(input.plan.courseId))
        throw ValidationException(u"برنامه مطالعه پیدا نشد."_s);
    const CleanPlan clean = cleanPlan(setup, input.plan.courseId, input.title, input.minutesPerSession, input.weekdays,
                                      input.startsOn, input.targetDate, input.targetAgendaItemId, editMessages());
    EducationStudyPlan::Changes changes;
    changes.title = clean.title;
    changes.startsOn = clean.startsOn;
    changes.targetDate = clean.targetDate;
    changes.minutesPerSession = input.minutesPerSession;
    changes.weekdays = clean.weekdays;
    changes.targetAgendaItemId = clean.targetItemId;
    // An edit that names no exam removes the former target.
    changes.clearTargetAgendaItemId = !clean.targetItemId;
    changes.updatedAt = s.clock->utcNow();
    // Id and course stay those of `input.plan`, as `changes` doesn't name them.
    EducationStudyPlan plan = input.plan.copyWith(changes);
    requireStudyDays(plan);
    QCoro::Task<EducationStudyPlan> writing = s.repository->saveStudyPlan(std::move(plan));
    EducationStudyPlan stored = co_await std::move(writing);
    QCoro::Task<void> syncing = quietReminder(syncPlan(s, stored));
    co_await std::move(syncing);
    co_return stored;
}

QCoro::Task<void> DeleteEducationStudyPlan::call(QString planId)
{
    const QString id = planId.trimmed();
    if (id.isEmpty())
        throw ValidationException(u"برنامه مطالعه معتبر نیست."_s);
    const EducationUseCaseServices s = _s;
    QCoro::Task<void> deleting = s.repository->deleteStudyPlan(id);
    co_await std::move(deleting);
    // Reached only after a successful deletion; a failure here is logged and the call still
    // succeeds.
    QCoro::Task<void> cancelling = quietReminder(s.reminders->cancelStudyPlan(id));
    co_await std::move(cancelling);
}

} // namespace vevuvi
