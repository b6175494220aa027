/*
 * Plans reminders for agenda items, reviews and study plans, and brings the notification service's
 * pending list in line with them. The static plan functions compute what should be pending from
 * the setup and a given time, without touching any state. Every sync and cancel of single entities
 * or of a whole course then goes through apply(), which loads the pending table, holds back
 * repeated catch-ups, and sends only the differences to the scheduler. suspendAll() goes to the
 * scheduler directly and resets the shared state, which is the _pending table, its _loaded flag
 * and the stored catch-up days.
 */
#include "features/education/domain/local_education_reminder_coordinator.h"

#include "core/extensions/string_x.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/preferences_port.h"
#include "features/education/domain/education_timeline.h"

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// These types travel in the notification payload and are how loadPending recognises its own
// entries. If a value changes, reminders already pending under the old one are no longer found and
// so not cancelled.
const QString agendaType = u"education_agenda"_s;
const QString reviewType = u"education_review"_s;
const QString planType = u"education_study_plan"_s;

bool isEducationType(const QString &type)
{
    return type == agendaType || type == reviewType || type == planType;
}

// The notification id is computed from the key, so a key that stays the same between syncs lets
// apply() find the pending reminder again. The three prefixes keep an agenda item, a review and a
// plan with equal ids apart.
QString agendaKey(const QString &id)
{
    return u"education:agenda:"_s + id;
}
QString reviewKey(const QString &id)
{
    return u"education:review:"_s + id;
}
QString planKey(const QString &id)
{
    return u"education:plan:"_s + id;
}

// The local calendar day as text, zero padded, so month 3 becomes "03". It is stored and compared
// as a whole string to tell whether a catch-up was already made today.
QString dateText(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return QString::asprintf("%04d-%02d-%02d", local.year(), local.month(), local.day());
}

// The same clock time `days` calendar days away.
DateTime calendarDaysAway(const DateTime &time, int days)
{
    // Rebuilding from local fields keeps the clock time when daylight saving starts or ends in
    // between, which adding multiples of 24 hours would not. The day number may leave the month,
    // such as 28 + 7 = 35 or 1 - 1 = 0, and DateTime::local has to carry it over. Seconds are
    // dropped.
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() + days, local.hour(), local.minute());
}

// Title and body of an agenda reminder. The class text has the 30 minute lead written out, so
// changing that lead in planAgendaItem needs a change here too.
std::pair<QString, QString> agendaTexts(const EducationAgendaItem &item, const QString &course)
{
    switch (item.kind) {
    case EducationAgendaKind::classSession:
        return {u"کلاس نزدیک است"_s, u"کلاس "_s + course + u" تا ۳۰ دقیقه دیگر شروع می‌شود."_s};
    case EducationAgendaKind::exam:
        return {u"یادآوری امتحان"_s, u"برای «"_s + item.title + u"» در "_s + course + u" آماده باش."_s};
    case EducationAgendaKind::assignment:
        break;
    }
    return {u"یادآوری تکلیف"_s, u"موعد «"_s + item.title + u"» برای "_s + course + u" نزدیک است."_s};
}

} // namespace

LocalEducationReminderCoordinator::LocalEducationReminderCoordinator(std::shared_ptr<NotificationScheduler> scheduler,
                                                                     std::shared_ptr<NotificationService> service,
                                                                     std::shared_ptr<ClockService> clock,
                                                                     std::shared_ptr<PreferencesPort> preferences)
    : _scheduler(std::move(scheduler)),
      _service(std::move(service)),
      _clock(std::move(clock)),
      _preferences(std::move(preferences))
{
    // The clock is the one dependency with a default, since the sync methods use it without a null
    // check. The other three may stay null and are tested before use.
    if (!_clock)
        _clock = std::make_shared<SystemClockService>();
}

// An empty result is meaningful: syncAgendaItem passes it to apply() together with the item's
// entity, which cancels whatever is still pending for that item.
QList<EducationPlannedReminder> LocalEducationReminderCoordinator::planAgendaItem(const EducationAgendaItem &item,
                                                                                  const EducationSetup &setup,
                                                                                  const DateTime &now)
{
    // Completion matters for assignments only; completedAt is not looked at for exams and classes.
    if (item.kind == EducationAgendaKind::assignment && item.completedAt)
        return {};
    const std::optional<EducationCourse> course = setup.courseById(item.courseId);
    if (!course)
        return {};
    const auto [title, body] = agendaTexts(item, course->title);
    // Agenda reminders are built with catchUp false, so the once-a-day rule in withCatchUpsOfToday
    // passes them through unchanged.
    const auto reminder = [&, title = title, body = body](QString key, DateTime at) {
        return EducationPlannedReminder{std::move(key), agendaType, item.id, title, body, at, false};
    };
    QList<EducationPlannedReminder> planned;
    if (item.kind == EducationAgendaKind::classSession && item.isWeekly()) {
        // The reminder comes 30 minutes before the class, so the search begins 30 minutes ahead to
        // skip a class whose reminder time has passed. At 9:40 a class at 10:00 lies before the
        // search start of 10:10, and planning goes on with a later one.
        const DateTime searchStart = now.add(30min);
        for (int weekday : item.effectiveWeekdays()) {
            const std::optional<DateTime> first = item.nextOccurrenceForWeekdayFrom(searchStart, weekday);
            if (!first)
                continue;
            for (int week = 0; week < weeklyWindowWeeks; ++week) {
                // The week is added in calendar days first and the 30 minutes are taken off
                // afterwards, so a class at 10:00 is announced at 9:30 in every week of the
                // window.
                const DateTime at = calendarDaysAway(*first, 7 * week).subtract(30min);
                if (!at.isAfter(now))
                    continue;
                // The key names the position in the window and not the date. When the window moves
                // on by a week, each key gets a new time, sameAs() fails and apply() schedules it
                // again under the same id.
                QString key = agendaKey(item.id) + u':' + QString::number(weekday);
                if (week > 0)
                    key += u":windows:"_s + QString::number(week);
                planned.append(reminder(std::move(key), at));
            }
        }
        return planned;
    }
    const std::optional<DateTime> occurrence = item.nextOccurrenceFrom(now);
    if (!occurrence)
        return {};
    DateTime at;
    if (item.kind == EducationAgendaKind::classSession) {
        at = occurrence->subtract(30min);
    } else {
        // Exams and assignments are announced one day ahead at the same clock time, or one hour
        // ahead when that moment has passed. For an exam tomorrow at 10:00, planning at 9:00 today
        // gives today at 10:00, while planning at noon gives tomorrow at 9:00.
        const DateTime dayBefore = calendarDaysAway(*occurrence, -1);
        at = dayBefore.isAfter(now) ? dayBefore : occurrence->subtract(1h);
    }
    // The lead time has passed but the event is still to come, so the reminder follows in a
    // minute. For an exam at 10:00 planned at 9:30, the hour before is 9:00, and the result is
    // 9:31.
    if (!at.isAfter(now) && occurrence->isAfter(now))
        at = now.add(60s);
    if (!at.isAfter(now))
        return {};
    planned.append(reminder(agendaKey(item.id), at));
    return planned;
}

QList<EducationPlannedReminder> LocalEducationReminderCoordinator::planReview(const EducationStudySession &session,
                                                                              const EducationSetup &setup,
                                                                              const DateTime &now)
{
    // A session without a due date or with its review done has nothing to plan, so syncReview then
    // cancels its pending reminder.
    if (!session.reviewDueAt || session.reviewCompletedAt)
        return {};
    const std::optional<EducationCourse> course = setup.courseById(session.courseId);
    if (!course)
        return {};
    const DateTime due = session.reviewDueAt->toLocal();
    // A review due exactly now already counts as overdue. It is moved to a minute from now and
    // marked as a catch-up, because each new sync would otherwise push it forward and show it
    // again.
    const bool overdue = !due.isAfter(now);
    const QString topic = session.topic.value_or(QString()).trimmed();
    QString body;
    if (topic.isEmpty())
        body = u"یک مرور کوتاه کمک می‌کند مطلب بهتر بماند."_s;
    else if (overdue)
        body = u"مرور «"_s + topic + u"» آماده است؛ هر وقت فرصت داشتی برگرد."_s;
    else
        body = u"وقت مرور «"_s + topic + u"» رسیده است."_s;
    return {EducationPlannedReminder{reviewKey(session.id), reviewType, session.id,
                                     overdue ? u"یک مرور کوتاه جا مانده"_s : u"مرور کوتاه "_s + course->title, body,
                                     overdue ? now.add(60s) : due, overdue}};
}

// Plans one reminder for the next date that educationPlanProgress derives from the plan and the
// recorded sessions. An archived plan, an unknown course or no next date gives an empty list.
QList<EducationPlannedReminder> LocalEducationReminderCoordinator::planStudyPlan(const EducationStudyPlan &plan,
                                                                                 const EducationSetup &setup,
                                                                                 const DateTime &now)
{
    if (plan.archivedAt)
        return {};
    const std::optional<EducationCourse> course = setup.courseById(plan.courseId);
    if (!course)
        return {};
    const std::optional<DateTime> next = educationPlanProgress(plan, setup.studySessions).nextDate;
    if (!next)
        return {};
    const DateTime day = next->toLocal();
    // The reminder belongs at 8:00 local time on the planned day. Once that has passed it becomes
    // a catch-up 20 minutes from now.
    DateTime at = DateTime::local(day.year(), day.month(), day.day(), 8, 0);
    const bool late = !at.isAfter(now);
    if (late)
        at = now.add(20min);
    const DateTime localNow = now.toLocal();
    // Late and missed differ: with a session planned for today and the time 9:00, the reminder is
    // late and set to 9:20, yet keeps the title for today. Only a planned day before today's
    // midnight gets the missed title.
    const bool missed = day.isBefore(DateTime::local(localNow.year(), localNow.month(), localNow.day()));
    const QString body = StringX::toPersianDigits(QString::number(plan.minutesPerSession)) + u" دقیقه برای "_s
                         + course->title + u" در برنامه‌ات داری."_s;
    return {EducationPlannedReminder{planKey(plan.id), planType, plan.id,
                                     missed ? u"یک جلسه مطالعه جا مانده"_s : u"مطالعه امروز"_s, body, at, late}};
}

// Rebuilds _pending from the service's list unless it is already loaded. The new table is built
// aside and swapped in at the end, so a failed read keeps the old one and leaves _loaded false for
// another try.
QCoro::Task<void> LocalEducationReminderCoordinator::loadPending()
{
    if (_loaded || !_service)
        co_return;
    QList<PendingAppNotification> pending;
    bool read = false;
    try {
        QCoro::Task<QList<PendingAppNotification>> reading = _service->pendingNotifications();
        pending = co_await std::move(reading);
        read = true;
    } catch (...) {
    }
    if (!read)
        co_return;
    QHash<int, EducationPlannedReminder> table;
    for (const PendingAppNotification &entry : pending) {
        if (!entry.payload)
            continue;
        const std::optional<QString> &type = entry.payload->entityType();
        // Pending notifications of other features are left out of the table, so apply() can never
        // count them as stale.
        if (!type || !isEducationType(*type))
            continue;
        // The service's entry gives the id, type and entity, while the reminder known from before
        // also has its key, texts and time. Keeping it lets sameAs() recognise an unchanged plan
        // after a reload.
        const auto known = _pending.constFind(entry.id);
        if (known != _pending.cend()) {
            table.insert(entry.id, *known);
            continue;
        }
        // A placeholder with an empty key. It never equals a real plan, so a wanted reminder with
        // this id is scheduled anew, and its type and entity still suffice to cancel it.
        EducationPlannedReminder unknown;
        unknown.entityType = *type;
        unknown.entityId = entry.payload->entityId().value_or(QString());
        table.insert(entry.id, unknown);
    }
    _pending = std::move(table);
    _loaded = true;
}

// Removes or freezes catch-ups already made today, and needs _pending to be loaded first. An
// overdue review planned at 9:00 for 9:01 is recorded for today; a sync at 9:10 no longer finds it
// pending and drops it, so it is not shown twice.
QList<EducationPlannedReminder>
LocalEducationReminderCoordinator::withCatchUpsOfToday(QList<EducationPlannedReminder> wanted, const DateTime &now)
{
    if (!_preferences)
        return wanted;
    Value stored;
    try {
        stored = _preferences->read(catchUpPreferenceKey);
    } catch (...) {
    }
    // A failed read leaves the value empty; with no map of days, every reminder is kept as if
    // nothing had been caught up today.
    const std::optional<ValueMap> days = stored.asMap();
    const QString today = dateText(now);
    QList<EducationPlannedReminder> kept;
    for (EducationPlannedReminder &reminder : wanted) {
        const Value *day = days ? days->find(Value(reminder.key)) : nullptr;
        if (!reminder.catchUp || !day || !day->isString() || day->toString() != today) {
            kept.append(std::move(reminder));
            continue;
        }
        // Planned once today already: what is pending stays as it is.
        const auto pending = _pending.find(NotificationScheduler::notificationId(reminder.key));
        if (pending == _pending.end())
            continue;
        // Read from the service's list after a restart: its key is known only from the plan.
        if (pending->key.isEmpty())
            pending->key = reminder.key;
        // The pending entry takes the place of the new plan, so apply() compares it with itself
        // and leaves it alone instead of moving it to a later time.
        kept.append(*pending);
    }
    return kept;
}

QCoro::Task<void> LocalEducationReminderCoordinator::apply(QList<EducationPlannedReminder> wanted,
                                                           QSet<Entity> entities, bool everyEntity)
{
    if (!_scheduler || !_service)
        co_return;
    co_await loadPending();
    const DateTime now = _clock->now();
    wanted = withCatchUpsOfToday(std::move(wanted), now);
    QSet<int> wantedIds;
    for (const EducationPlannedReminder &reminder : wanted)
        wantedIds.insert(NotificationScheduler::notificationId(reminder.key));

    // Stale means pending but not wanted, within the entities of this call. A sync of one item
    // therefore leaves the reminders of all others in place.
    QList<int> stale;
    for (auto it = _pending.cbegin(); it != _pending.cend(); ++it) {
        if (!wantedIds.contains(it.key()) && (everyEntity || entities.contains(Entity{it->entityType, it->entityId})))
            stale.append(it.key());
    }
    const QString today = dateText(now);
    QList<EducationReminderPlan> plans;
    // Entries point into wanted and run parallel to plans, so an index into one fits the other.
    // The list wanted must not change from here on; as_const keeps the loop from detaching it.
    QList<const EducationPlannedReminder *> planned;
    for (const EducationPlannedReminder &reminder : std::as_const(wanted)) {
        const auto pending = _pending.constFind(NotificationScheduler::notificationId(reminder.key));
        if (pending != _pending.cend() && pending->sameAs(reminder))
            continue;
        plans.append(EducationReminderPlan{reminder.key, reminder.entityType, reminder.entityId, reminder.title,
                                           reminder.body, reminder.at});
        planned.append(&reminder);
    }
    // With nothing to cancel or schedule, neither the scheduler nor the preferences are touched.
    if (stale.isEmpty() && plans.isEmpty())
        co_return;
    // The cancels and schedules go as one change of the service's pending list.
    QList<qsizetype> scheduled;
    bool applied = false;
    try {
        QCoro::Task<QList<qsizetype>> applying = _scheduler->applyEducationReminders(stale, std::move(plans));
        scheduled = co_await std::move(applying);
        applied = true;
    } catch (...) {
    }
    if (!applied) {
        // What the service holds now is read again next time.
        _loaded = false;
        co_return;
    }
    for (const int id : std::as_const(stale))
        _pending.remove(id);
    QStringList caughtUp;
    // Only the indices the scheduler returns enter the table. A plan it left out stays different
    // from the table and is offered again by the next sync that wants it.
    for (const qsizetype index : std::as_const(scheduled)) {
        const EducationPlannedReminder &reminder = *planned[index];
        _pending.insert(NotificationScheduler::notificationId(reminder.key), reminder);
        if (reminder.catchUp)
            caughtUp.append(reminder.key);
    }
    if (caughtUp.isEmpty() || !_preferences)
        co_return;
    try {
        // Only today's entries are kept.
        const std::optional<ValueMap> before = _preferences->read(catchUpPreferenceKey).asMap();
        // Entries of other days are dropped on the way. If A was stored for yesterday and B for
        // today, catching up C leaves B and C, both with today's date.
        ValueMap days;
        if (before) {
            for (qsizetype i = 0; i < before->size(); ++i) {
                if (before->valueAt(i) == Value(today))
                    days.insert(before->keyAt(i), before->valueAt(i));
            }
        }
        for (const QString &key : std::as_const(caughtUp))
            days.insert(Value(key), Value(today));
        _preferences->write(catchUpPreferenceKey, Value(days));
    } catch (...) {
    }
}

// Without a profile it returns before changing anything. Otherwise it plans the whole setup and
// applies it to every education entity, so reminders of items that have left the setup are
// cancelled as well.
QCoro::Task<void> LocalEducationReminderCoordinator::syncSetup(EducationSetup setup)
{
    if (!setup.profile)
        co_return;
    // What fired meanwhile is no longer pending.
    _loaded = false;
    const DateTime now = _clock->now();
    QList<EducationPlannedReminder> wanted;
    for (const EducationAgendaItem &item : std::as_const(setup.agendaItems))
        wanted += planAgendaItem(item, setup, now);
    for (const EducationStudyPlan &plan : std::as_const(setup.studyPlans))
        wanted += planStudyPlan(plan, setup, now);
    for (const EducationStudySession &session : std::as_const(setup.studySessions))
        wanted += planReview(session, setup, now);
    QCoro::Task<void> applying = apply(std::move(wanted), QSet<Entity>(), true);
    co_await std::move(applying);
}

// Clears the table and the stored days even when cancelling fails or there is no scheduler. With
// _loaded false the next apply() reads the service's list again, and anything still pending there
// comes back as a placeholder.
QCoro::Task<void> LocalEducationReminderCoordinator::suspendAll()
{
    try {
        if (!_scheduler)
            throw std::logic_error("no scheduler");
        QCoro::Task<void> cancelling = _scheduler->cancelAllEducationReminders();
        co_await std::move(cancelling);
    } catch (...) {
    }
    _pending.clear();
    _loaded = false;
    try {
        if (_preferences)
            _preferences->remove(catchUpPreferenceKey);
    } catch (...) {
    }
}

QCoro::Task<void> LocalEducationReminderCoordinator::syncAgendaItem(EducationAgendaItem item, EducationSetup setup)
{
    QList<EducationPlannedReminder> wanted = planAgendaItem(item, setup, _clock->now());
    QSet<Entity> entities;
    // The entity is passed even when nothing is planned, since it is what allows apply() to cancel
    // the item's old reminders, including all weeks of a weekly class.
    entities.insert(Entity{agendaType, item.id});
    QCoro::Task<void> applying = apply(std::move(wanted), std::move(entities), false);
    co_await std::move(applying);
}

QCoro::Task<void> LocalEducationReminderCoordinator::syncReview(EducationStudySession session, EducationSetup setup)
{
    QList<EducationPlannedReminder> wanted = planReview(session, setup, _clock->now());
    QSet<Entity> entities;
    entities.insert(Entity{reviewType, session.id});
    QCoro::Task<void> applying = apply(std::move(wanted), std::move(entities), false);
    co_await std::move(applying);
}

QCoro::Task<void> LocalEducationReminderCoordinator::syncStudyPlan(EducationStudyPlan plan, EducationSetup setup)
{
    QList<EducationPlannedReminder> wanted = planStudyPlan(plan, setup, _clock->now());
    QSet<Entity> entities;
    entities.insert(Entity{planType, plan.id});
    QCoro::Task<void> applying = apply(std::move(wanted), std::move(entities), false);
    co_await std::move(applying);
}

// Cancelling is an apply() with nothing wanted: every pending reminder of the entity becomes
// stale.
QCoro::Task<void> LocalEducationReminderCoordinator::cancelEntity(Entity entity)
{
    QSet<Entity> entities;
    entities.insert(std::move(entity));
    QCoro::Task<void> applying = apply(QList<EducationPlannedReminder>(), std::move(entities), false);
    co_await std::move(applying);
}

QCoro::Task<void> LocalEducationReminderCoordinator::cancelAgendaItem(QString itemId)
{
    QCoro::Task<void> applying = cancelEntity(Entity{agendaType, itemId});
    co_await std::move(applying);
}

QCoro::Task<void> LocalEducationReminderCoordinator::cancelReview(QString sessionId)
{
    QCoro::Task<void> applying = cancelEntity(Entity{reviewType, sessionId});
    co_await std::move(applying);
}

QCoro::Task<void> LocalEducationReminderCoordinator::cancelStudyPlan(QString planId)
{
    QCoro::Task<void> applying = cancelEntity(Entity{planType, planId});
    co_await std::move(applying);
}

// The entities come from the given setup, so it must still hold the course's items, plans and
// sessions. A reminder whose owner is no longer listed there is not cancelled by this call.
QCoro::Task<void> LocalEducationReminderCoordinator::cancelCourse(QString courseId, EducationSetup setup)
{
    QSet<Entity> entities;
    for (const EducationAgendaItem &item : std::as_const(setup.agendaItems)) {
        if (item.courseId == courseId)
            entities.insert(Entity{agendaType, item.id});
    }
    for (const EducationStudyPlan &plan : std::as_const(setup.studyPlans)) {
        if (plan.courseId == courseId)
            entities.insert(Entity{planType, plan.id});
    }
    for (const EducationStudySession &session : std::as_const(setup.studySessions)) {
        if (session.courseId == courseId)
            entities.insert(Entity{reviewType, session.id});
    }
    QCoro::Task<void> applying = apply(QList<EducationPlannedReminder>(), std::move(entities), false);
    co_await std::move(applying);
}

} // namespace vevuvi
