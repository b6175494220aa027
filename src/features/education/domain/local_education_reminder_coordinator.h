#pragma once

#include "features/education/domain/education_reminder_coordinator.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace vevuvi {

class ClockService;
class NotificationScheduler;
class NotificationService;
class PreferencesPort;

// One reminder as planned: its key, the payload's entity and what it shows when.
struct EducationPlannedReminder {
    QString key;
    QString entityType;
    QString entityId;
    QString title;
    QString body;
    DateTime at;
    // A catch-up of something missed: at most once per local day per key.
    bool catchUp = false;

    bool sameAs(const EducationPlannedReminder &other) const
    {
        return key == other.key && title == other.title && body == other.body
               && at.microsecondsSinceEpoch() == other.at.microsecondsSinceEpoch();
    }
};

// The study reminders through the notification scheduler. It keeps the table of what it has
// pending (read from the service's pending list first) and changes only the reminders whose
// plan changed, so a repeated sync schedules and cancels nothing. The scheduler cannot repeat:
// a weekly class is planned for its next 8 weeks, the first under "education:agenda:<id>:<day>",
// the later ones under "…:windows:<i>"; every sync plans the window again. No call fails
// towards its caller; without a scheduler or service it plans nothing.
class LocalEducationReminderCoordinator final : public EducationReminderCoordinator {
public:
    static constexpr int weeklyWindowWeeks = 8;
    static inline const QString catchUpPreferenceKey = QStringLiteral("education_reminder_catch_ups");

    LocalEducationReminderCoordinator(std::shared_ptr<NotificationScheduler> scheduler,
                                      std::shared_ptr<NotificationService> service, std::shared_ptr<ClockService> clock,
                                      std::shared_ptr<PreferencesPort> preferences);

    QCoro::Task<void> syncSetup(EducationSetup setup) override;
    // Every education reminder, and the memory of the day's catch-ups.
    QCoro::Task<void> suspendAll() override;
    QCoro::Task<void> syncAgendaItem(EducationAgendaItem item, EducationSetup setup) override;
    QCoro::Task<void> syncReview(EducationStudySession session, EducationSetup setup) override;
    QCoro::Task<void> syncStudyPlan(EducationStudyPlan plan, EducationSetup setup) override;
    QCoro::Task<void> cancelAgendaItem(QString itemId) override;
    QCoro::Task<void> cancelReview(QString sessionId) override;
    QCoro::Task<void> cancelStudyPlan(QString planId) override;
    QCoro::Task<void> cancelCourse(QString courseId, EducationSetup setup) override;

    // What should be pending at `now`, without the catch-up rule of the day.
    static QList<EducationPlannedReminder> planAgendaItem(const EducationAgendaItem &item, const EducationSetup &setup,
                                                          const DateTime &now);
    static QList<EducationPlannedReminder> planReview(const EducationStudySession &session, const EducationSetup &setup,
                                                      const DateTime &now);
    static QList<EducationPlannedReminder> planStudyPlan(const EducationStudyPlan &plan, const EducationSetup &setup,
                                                         const DateTime &now);

private:
    struct Entity {
        QString type;
        QString id;
        bool operator==(const Entity &) const = default;
    };
    friend size_t qHash(const Entity &entity, size_t seed) { return qHashMulti(seed, entity.type, entity.id); }

    QCoro::Task<void> loadPending();
    // Brings the entities' pending reminders to `wanted`: cancels the others of those entities
    // (of every education entity with `everyEntity`) and schedules the changed ones.
    QCoro::Task<void> apply(QList<EducationPlannedReminder> wanted, QSet<Entity> entities, bool everyEntity);
    QList<EducationPlannedReminder> withCatchUpsOfToday(QList<EducationPlannedReminder> wanted, const DateTime &now);
    QCoro::Task<void> cancelEntity(Entity entity);

    std::shared_ptr<NotificationScheduler> _scheduler;
    std::shared_ptr<NotificationService> _service;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<PreferencesPort> _preferences;
    bool _loaded = false;
    // By notification id; a reminder read from the pending list has no key or time yet.
    QHash<int, EducationPlannedReminder> _pending;
};

} // namespace vevuvi
