#include "features/education/data/repositories/education_repository_impl.h"

#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"

#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Each list's order, the id last so that equal keys keep one order.
bool before(const EducationCourse &a, const EducationCourse &b)
{
    if (a.createdAt.microsecondsSinceEpoch() != b.createdAt.microsecondsSinceEpoch())
        return a.createdAt.isBefore(b.createdAt);
    return a.id < b.id;
}
bool before(const EducationChapter &a, const EducationChapter &b)
{
    if (a.courseId != b.courseId)
        return a.courseId < b.courseId;
    if (a.order != b.order)
        return a.order < b.order;
    return a.id < b.id;
}
bool before(const EducationAgendaItem &a, const EducationAgendaItem &b)
{
    if (a.scheduledAt.microsecondsSinceEpoch() != b.scheduledAt.microsecondsSinceEpoch())
        return a.scheduledAt.isBefore(b.scheduledAt);
    return a.id < b.id;
}
bool before(const EducationStudyPlan &a, const EducationStudyPlan &b)
{
    if (a.targetDate.microsecondsSinceEpoch() != b.targetDate.microsecondsSinceEpoch())
        return a.targetDate.isBefore(b.targetDate);
    return a.id < b.id;
}
// Newest first.
template <typename Session>
bool newerFirst(const Session &a, const Session &b)
{
    if (a.startedAt.microsecondsSinceEpoch() != b.startedAt.microsecondsSinceEpoch())
        return a.startedAt.isAfter(b.startedAt);
    return a.id < b.id;
}
bool before(const EducationStudySession &a, const EducationStudySession &b)
{
    return newerFirst(a, b);
}
bool before(const EducationTestSession &a, const EducationTestSession &b)
{
    return newerFirst(a, b);
}

template <typename T>
void removeId(QList<T> &list, const QString &id)
{
    const auto found = std::find_if(list.cbegin(), list.cend(), [&id](const T &record) { return record.id == id; });
    if (found != list.cend())
        list.erase(found);
}

template <typename T>
void insertSorted(QList<T> &list, const T &record)
{
    const auto at =
        std::upper_bound(list.begin(), list.end(), record, [](const T &a, const T &b) { return before(a, b); });
    list.insert(at, record);
}

constexpr int kindCount = 7;

} // namespace

struct EducationRepositoryImpl::Kept {
    explicit Kept(VorrelEducationLocalDataSource &source) : local(source) { stale.fill(true); }

    VorrelEducationLocalDataSource &local;
    std::array<bool, kindCount> stale{};
    std::optional<EducationProfile> profile;
    QSet<QString> courseIds;
    EducationSetup setup;
    // Changed records not patched in yet: applied at the next read, once the readers of the
    // last setup have let it go, so a patch rarely copies a list.
    QList<std::pair<EducationRecordKind, QString>> queued;

    bool isStale(EducationRecordKind kind) const { return stale[size_t(kind)]; }

    // A list of records of known courses, sorted once.
    template <typename T>
    QList<T> built(const QList<T> &stored) const
    {
        QList<T> list;
        list.reserve(stored.size());
        for (const T &record : stored) {
            if (courseIds.contains(record.courseId))
                list.append(record);
        }
        std::stable_sort(list.begin(), list.end(), [](const T &a, const T &b) { return before(a, b); });
        return list;
    }

    EducationSetup current()
    {
        if (isStale(EducationRecordKind::profile)) {
            profile = local.getProfile();
            stale[size_t(EducationRecordKind::profile)] = false;
        }
        if (!profile)
            return EducationSetup{};
        if (isStale(EducationRecordKind::course)) {
            queued.clear();
            QList<EducationCourse> courses = local.courses();
            std::stable_sort(courses.begin(), courses.end(),
                             [](const EducationCourse &a, const EducationCourse &b) { return before(a, b); });
            setup.courses = std::move(courses);
            courseIds.clear();
            for (const EducationCourse &course : std::as_const(setup.courses))
                courseIds.insert(course.id);
            // The other lists follow the courses.
            stale.fill(true);
            stale[size_t(EducationRecordKind::profile)] = false;
            stale[size_t(EducationRecordKind::course)] = false;
        }
        const auto rebuild = [this](EducationRecordKind kind, auto &list, const auto &stored) {
            if (!isStale(kind))
                return;
            list = built(stored);
            stale[size_t(kind)] = false;
        };
        const QList<std::pair<EducationRecordKind, QString>> patches = std::exchange(queued, {});
        for (const auto &[kind, key] : patches)
            patchNow(kind, key);
        rebuild(EducationRecordKind::chapter, setup.chapters, local.chapters());
        rebuild(EducationRecordKind::agendaItem, setup.agendaItems, local.agendaItems());
        rebuild(EducationRecordKind::studySession, setup.studySessions, local.studySessions());
        rebuild(EducationRecordKind::testSession, setup.testSessions, local.testSessions());
        rebuild(EducationRecordKind::studyPlan, setup.studyPlans, local.studyPlans());
        EducationSetup result = setup;
        result.profile = profile;
        return result;
    }

    void changed(EducationRecordKind kind, const std::optional<QString> &key)
    {
        if (!key || kind == EducationRecordKind::profile) {
            stale[size_t(kind)] = true;
            return;
        }
        if (isStale(kind))
            return;
        queued.append({kind, *key});
        // Long unread: building anew is cheaper.
        if (queued.size() > 4096) {
            queued.clear();
            stale.fill(true);
        }
    }

    void patchNow(EducationRecordKind kind, const QString &key)
    {
        if (isStale(kind))
            return;
        switch (kind) {
        case EducationRecordKind::course:
            courseChanged(key);
            return;
        case EducationRecordKind::chapter:
            patch(setup.chapters, key, local.chapter(key));
            return;
        case EducationRecordKind::agendaItem:
            patch(setup.agendaItems, key, local.agendaItem(key));
            return;
        case EducationRecordKind::studySession:
            patch(setup.studySessions, key, local.studySession(key));
            return;
        case EducationRecordKind::testSession:
            patch(setup.testSessions, key, local.testSession(key));
            return;
        case EducationRecordKind::studyPlan:
            patch(setup.studyPlans, key, local.studyPlan(key));
            return;
        case EducationRecordKind::profile:
            return;
        }
    }

    template <typename T>
    void patch(QList<T> &list, const QString &key, const std::optional<T> &now)
    {
        removeId(list, key);
        if (now && courseIds.contains(now->courseId))
            insertSorted(list, *now);
    }

    void courseChanged(const QString &key)
    {
        const std::optional<EducationCourse> now = local.course(key);
        const bool known = courseIds.contains(key);
        removeId(setup.courses, key);
        if (now)
            insertSorted(setup.courses, *now);
        if (now && !known) {
            courseIds.insert(key);
            adopt(EducationRecordKind::chapter, setup.chapters, local.chaptersOfCourse(key));
            adopt(EducationRecordKind::agendaItem, setup.agendaItems, local.agendaOfCourse(key));
            adopt(EducationRecordKind::studySession, setup.studySessions, local.studySessionsOfCourse(key));
            adopt(EducationRecordKind::testSession, setup.testSessions, local.testSessionsOfCourse(key));
            adopt(EducationRecordKind::studyPlan, setup.studyPlans, local.studyPlansOfCourse(key));
        } else if (!now && known) {
            courseIds.remove(key);
            const auto ofCourse = [&key](const auto &record) { return record.courseId == key; };
            setup.chapters.removeIf(ofCourse);
            setup.agendaItems.removeIf(ofCourse);
            setup.studySessions.removeIf(ofCourse);
            setup.testSessions.removeIf(ofCourse);
            setup.studyPlans.removeIf(ofCourse);
        }
    }

    template <typename T>
    void adopt(EducationRecordKind kind, QList<T> &list, const QList<T> &records)
    {
        if (isStale(kind))
            return;
        for (const T &record : records) {
            removeId(list, record.id);
            insertSorted(list, record);
        }
    }
};

EducationRepositoryImpl::EducationRepositoryImpl(std::shared_ptr<VorrelEducationLocalDataSource> local,
                                                 std::shared_ptr<EventBus> bus)
    : _local(std::move(local)), _bus(std::move(bus)), _kept(std::make_shared<Kept>(*_local))
{
    _changes = _local->watchChanges(
        [weak = std::weak_ptr<Kept>(_kept)](EducationRecordKind kind, const std::optional<QString> &key) {
            if (const auto kept = weak.lock())
                kept->changed(kind, key);
        });
}

EducationRepositoryImpl::~EducationRepositoryImpl() = default;

EducationSetup EducationRepositoryImpl::currentSetup()
{
    return _kept->current();
}

void EducationRepositoryImpl::publish(const QString &changeType, const QString &entityId,
                                      std::optional<QString> courseId)
{
    if (!_bus)
        return;
    _bus->publish(std::make_shared<const EducationDataChangedEvent>(
        EducationDataChangedEvent::Fields{changeType, entityId, std::move(courseId)}));
}

QCoro::Task<EducationSetup> EducationRepositoryImpl::getSetup()
{
    co_return _kept->current();
}

QCoro::Task<EducationSetup> EducationRepositoryImpl::completeOnboarding(EducationProfile profile,
                                                                        EducationCourse course)
{
    _local->completeOnboarding(course, profile);
    _kept->changed(EducationRecordKind::profile, std::nullopt);
    _kept->changed(EducationRecordKind::course, course.id.trimmed());
    publish(u"onboarding_completed"_s, profile.id, course.id);
    EducationSetup setup;
    setup.profile = std::move(profile);
    setup.courses = {std::move(course)};
    co_return setup;
}

QCoro::Task<EducationCourse> EducationRepositoryImpl::createCourse(EducationCourse course)
{
    _local->saveCourse(course);
    _kept->changed(EducationRecordKind::course, course.id.trimmed());
    publish(u"course_created"_s, course.id, course.id);
    co_return course;
}

QCoro::Task<EducationCourse> EducationRepositoryImpl::updateCourse(EducationCourse course)
{
    _local->saveCourse(course);
    _kept->changed(EducationRecordKind::course, course.id.trimmed());
    publish(u"course_updated"_s, course.id, course.id);
    co_return course;
}

QCoro::Task<void> EducationRepositoryImpl::deleteCourse(QString courseId)
{
    _local->deleteCourse(courseId);
    _kept->changed(EducationRecordKind::course, courseId.trimmed());
    publish(u"course_deleted"_s, courseId, courseId);
    co_return;
}

QCoro::Task<EducationChapter> EducationRepositoryImpl::saveChapter(EducationChapter chapter)
{
    _local->saveChapter(chapter);
    _kept->changed(EducationRecordKind::chapter, chapter.id.trimmed());
    publish(u"chapter_saved"_s, chapter.id, chapter.courseId);
    co_return chapter;
}

QCoro::Task<void> EducationRepositoryImpl::deleteChapter(QString chapterId)
{
    _local->deleteChapter(chapterId);
    _kept->changed(EducationRecordKind::chapter, chapterId.trimmed());
    publish(u"chapter_deleted"_s, chapterId, std::nullopt);
    co_return;
}

QCoro::Task<EducationAgendaItem> EducationRepositoryImpl::createAgendaItem(EducationAgendaItem item)
{
    _local->saveAgendaItem(item);
    _kept->changed(EducationRecordKind::agendaItem, item.id.trimmed());
    publish(u"agenda_created"_s, item.id, item.courseId);
    co_return item;
}

QCoro::Task<EducationAgendaItem> EducationRepositoryImpl::updateAgendaItem(EducationAgendaItem item)
{
    _local->saveAgendaItem(item);
    _kept->changed(EducationRecordKind::agendaItem, item.id.trimmed());
    publish(u"agenda_updated"_s, item.id, item.courseId);
    co_return item;
}

QCoro::Task<void> EducationRepositoryImpl::deleteAgendaItem(QString itemId)
{
    _local->deleteAgendaItem(itemId);
    _kept->changed(EducationRecordKind::agendaItem, itemId.trimmed());
    publish(u"agenda_deleted"_s, itemId, std::nullopt);
    co_return;
}

QCoro::Task<EducationStudySession> EducationRepositoryImpl::saveStudySession(EducationStudySession session)
{
    _local->saveStudySession(session);
    _kept->changed(EducationRecordKind::studySession, session.id.trimmed());
    publish(u"study_session_saved"_s, session.id, session.courseId);
    co_return session;
}

QCoro::Task<void> EducationRepositoryImpl::deleteStudySession(QString sessionId)
{
    _local->deleteStudySession(sessionId);
    _kept->changed(EducationRecordKind::studySession, sessionId.trimmed());
    publish(u"study_session_deleted"_s, sessionId, std::nullopt);
    co_return;
}

QCoro::Task<EducationTestSession> EducationRepositoryImpl::saveTestSession(EducationTestSession session)
{
    _local->saveTestSession(session);
    _kept->changed(EducationRecordKind::testSession, session.id.trimmed());
    publish(u"test_session_saved"_s, session.id, session.courseId);
    co_return session;
}

QCoro::Task<void> EducationRepositoryImpl::deleteTestSession(QString testId)
{
    _local->deleteTestSession(testId);
    _kept->changed(EducationRecordKind::testSession, testId.trimmed());
    publish(u"test_session_deleted"_s, testId, std::nullopt);
    co_return;
}

QCoro::Task<EducationStudyPlan> EducationRepositoryImpl::saveStudyPlan(EducationStudyPlan plan)
{
    _local->saveStudyPlan(plan);
    _kept->changed(EducationRecordKind::studyPlan, plan.id.trimmed());
    publish(u"study_plan_saved"_s, plan.id, plan.courseId);
    co_return plan;
}

QCoro::Task<void> EducationRepositoryImpl::deleteStudyPlan(QString planId)
{
    _local->deleteStudyPlan(planId);
    _kept->changed(EducationRecordKind::studyPlan, planId.trimmed());
    publish(u"study_plan_deleted"_s, planId, std::nullopt);
    co_return;
}

} // namespace vevuvi
