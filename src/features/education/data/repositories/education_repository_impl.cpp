/*
 * Serves education data from a sorted in-memory copy and writes changes through to the local
 * store. A write goes to the store first, then marks the record as changed in Kept and publishes
 * an event. Nothing is re-read until the next read, when refresh() patches the marked records and
 * rebuilds the lists flagged stale. The store's own change notices enter by the same
 * Kept::changed. Each list is paired with a hash by id, and both must change together. Records
 * that belong to a course are kept only while that course is known.
 */
#include "features/education/data/repositories/education_repository_impl.h"

#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"

#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Each list's order, the id last so that equal keys keep one order.
bool before(const EducationCourse &a, const EducationCourse &b)
{
    // Compares the instants themselves, so two courses created at the same microsecond fall
    // through to the id.
    if (a.createdAt.microsecondsSinceEpoch() != b.createdAt.microsecondsSinceEpoch())
        return a.createdAt.isBefore(b.createdAt);
    return a.id < b.id;
}
// Groups chapters by course first; `order` only ranks chapters within the same course.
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
    // Only the time runs backwards: sessions started at the same instant are still in ascending id
    // order.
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

// Derived from before(), so it follows any change to an order. As the id is part of each order, it
// holds only for the same id with unchanged sort fields.
template <typename T>
bool sameKey(const T &a, const T &b)
{
    return !before(a, b) && !before(b, a);
}

// Where the record stands in its sorted list, found by its sort key; -1 when it is not there.
template <typename T>
qsizetype positionOf(const QList<T> &list, const T &record)
{
    // Binary search, which needs the list sorted by before(). The id is checked because
    // lower_bound also returns the next record when the wanted one is absent.
    const auto at =
        std::lower_bound(list.cbegin(), list.cend(), record, [](const T &a, const T &b) { return before(a, b); });
    if (at != list.cend() && at->id == record.id)
        return at - list.cbegin();
    // A record kept under an older key: found the long way.
    const auto found = std::find_if(list.cbegin(), list.cend(), [&record](const T &r) { return r.id == record.id; });
    return found == list.cend() ? -1 : found - list.cbegin();
}

// Removing and inserting shift the shorter side of the list: a record near the front moves
// only the records before it (the list has room at both ends).
template <typename T>
void eraseAt(QList<T> &list, qsizetype position)
{
    // Expects a position inside the list. Position 1 of 10 moves one record, and position 8 of 10
    // moves one as well.
    if (position < list.size() / 2) {
        // Overwrites the record being erased and leaves the spare slot in front: for a, b, c, d, e
        // and position 1, b is replaced by a, then the first slot is dropped, giving a, c, d, e.
        std::move_backward(list.begin(), list.begin() + position, list.begin() + position + 1);
        list.removeFirst();
    } else {
        list.removeAt(position);
    }
}

template <typename T>
void insertAt(QList<T> &list, qsizetype position, const T &record)
{
    // A position equal to the size is allowed and appends; an empty list takes that branch too.
    if (position < list.size() / 2) {
        list.prepend(record);
        // Walks the prepended record to its place: x at position 1 of a, b, c, d starts as x, a,
        // b, c, d and becomes a, x, b, c, d.
        std::rotate(list.begin(), list.begin() + 1, list.begin() + position + 1);
    } else {
        list.insert(position, record);
    }
}

// One sorted list of the setup with its records by id.
template <typename T>
struct Indexed {
    // Both members are references, so an Indexed is a cheap temporary view. The hash holds a full
    // copy of each record, and that copy's sort fields are what locate the old record in the list,
    // so the two must never drift apart.
    QList<T> &list;
    QHash<QString, T> &byId;

    void rebuild(QList<T> records)
    {
        std::stable_sort(records.begin(), records.end(), [](const T &a, const T &b) { return before(a, b); });
        list = std::move(records);
        byId.clear();
        byId.reserve(list.size());
        for (const T &record : std::as_const(list))
            byId.insert(record.id, record);
    }

    // An unknown id is ignored, so removing twice does no harm.
    void remove(const QString &id)
    {
        const auto kept = byId.constFind(id);
        if (kept == byId.cend())
            return;
        const qsizetype at = positionOf(std::as_const(list), *kept);
        if (at >= 0)
            eraseAt(list, at);
        // Erased last, because positionOf reads the old record through this iterator.
        byId.erase(kept);
    }

    // The record put in its place: where its sort key did not change, over the old one.
    void put(const T &record)
    {
        const auto kept = byId.constFind(record.id);
        if (kept != byId.cend()) {
            const qsizetype at = positionOf(std::as_const(list), *kept);
            // With the sort key unchanged the record can be overwritten where it stands, without
            // shifting anything.
            if (at >= 0 && sameKey(*kept, record)) {
                list[at] = record;
                byId.insert(record.id, record);
                return;
            }
            if (at >= 0)
                eraseAt(list, at);
        }
        // By now the old record is out of the list, so the search sees only the others. A
        // rescheduled agenda item, for example, leaves its old place and is inserted at the new
        // time.
        const auto upper =
            std::upper_bound(list.cbegin(), list.cend(), record, [](const T &a, const T &b) { return before(a, b); });
        insertAt(list, upper - list.cbegin(), record);
        byId.insert(record.id, record);
    }

    template <typename Predicate>
    void removeIf(Predicate predicate)
    {
        // The predicate runs over the list and then over the hash, so it has to give the same
        // answer for the same record both times.
        list.removeIf(predicate);
        byId.removeIf([&predicate](const std::pair<const QString &, T &> &entry) { return predicate(entry.second); });
    }
};

// A list that follows the courses: its kind, its place in the kept lists and the store's reads of
// it (all its records, one record, one course's records).
template <typename Owner, typename T>
struct DependentList {
    using Local = VorrelEducationLocalDataSource;
    EducationRecordKind kind;
    // Returns a fresh view of the owner's list and hash. This and the member pointers below let
    // one generic visitor handle all the dependent kinds.
    Indexed<T> (Owner::*indexed)();
    const QList<T> &(Local::*all)() const;
    std::optional<T> (Local::*one)(const QString &) const;
    QList<T> (Local::*ofCourse)(const QString &) const;
};

// Size of the stale flags, which are indexed by the enum's numeric value: each record kind must
// stay below 7, and this has to grow with a new kind.
constexpr int kindCount = 7;

} // namespace

// The cached state behind the repository. It refers to the data source without owning it, so the
// source must outlive it. Every kind starts stale, which makes the first read build what it needs.
struct EducationRepositoryImpl::Kept {
    explicit Kept(VorrelEducationLocalDataSource &source) : local(source) { stale.fill(true); }

    VorrelEducationLocalDataSource &local;
    // A set flag means the whole kind is read again at the next refresh, so single patches for it
    // are skipped.
    std::array<bool, kindCount> stale{};
    // Kept apart from `setup`; empty means that no profile is stored, and then no lists are served
    // either.
    std::optional<EducationProfile> profile;
    // Its lists are kept sorted and in step with the hashes below. The profile is added only to
    // the copy that current() returns.
    EducationSetup setup;
    // Each list's records by id, for the patches and the lookups.
    QHash<QString, EducationCourse> courseById;
    QHash<QString, EducationChapter> chapterById;
    QHash<QString, EducationAgendaItem> agendaById;
    QHash<QString, EducationStudySession> studyById;
    QHash<QString, EducationTestSession> testById;
    QHash<QString, EducationStudyPlan> planById;
    // Changed records not patched in yet: applied at the next read, once the readers of the
    // last setup have let it go, so a patch rarely copies a list.
    QList<std::pair<EducationRecordKind, QString>> queued;

    Indexed<EducationCourse> courses() { return {setup.courses, courseById}; }
    Indexed<EducationChapter> chapters() { return {setup.chapters, chapterById}; }
    Indexed<EducationAgendaItem> agenda() { return {setup.agendaItems, agendaById}; }
    Indexed<EducationStudySession> studies() { return {setup.studySessions, studyById}; }
    Indexed<EducationTestSession> tests() { return {setup.testSessions, testById}; }
    Indexed<EducationStudyPlan> plans() { return {setup.studyPlans, planById}; }

    // Visits each list that follows the courses, in a fixed order.
    template <typename Visit>
    void forEachDependent(Visit &&visit)
    {
        using L = VorrelEducationLocalDataSource;
        using Kind = EducationRecordKind;
        // A kind left out of these visits would not be rebuilt, patched, filled for a new course
        // or emptied with a deleted one.
        visit(DependentList<Kept, EducationChapter>{Kind::chapter, &Kept::chapters, &L::chapters, &L::chapter,
                                                    &L::chaptersOfCourse});
        visit(DependentList<Kept, EducationAgendaItem>{Kind::agendaItem, &Kept::agenda, &L::agendaItems, &L::agendaItem,
                                                       &L::agendaOfCourse});
        visit(DependentList<Kept, EducationStudySession>{Kind::studySession, &Kept::studies, &L::studySessions,
                                                         &L::studySession, &L::studySessionsOfCourse});
        visit(DependentList<Kept, EducationTestSession>{Kind::testSession, &Kept::tests, &L::testSessions,
                                                        &L::testSession, &L::testSessionsOfCourse});
        visit(DependentList<Kept, EducationStudyPlan>{Kind::studyPlan, &Kept::plans, &L::studyPlans, &L::studyPlan,
                                                      &L::studyPlansOfCourse});
    }

    bool isStale(EducationRecordKind kind) const { return stale[size_t(kind)]; }
    // Right only once the courses are current, which is why refresh() deals with them before the
    // dependent lists.
    bool knows(const QString &courseId) const { return courseById.contains(courseId); }

    // The records of known courses.
    template <typename T>
    QList<T> ofKnownCourses(const QList<T> &stored) const
    {
        QList<T> list;
        list.reserve(stored.size());
        for (const T &record : stored) {
            // A record whose course is unknown is left out of the kept list but stays in the
            // store.
            if (knows(record.courseId))
                list.append(record);
        }
        return list;
    }

    // Brings every list up to date; false while no profile is stored.
    bool refresh()
    {
        // The profile comes first: without one the method stops here, and the other flags and
        // queued changes wait for a later read.
        if (isStale(EducationRecordKind::profile)) {
            profile = local.getProfile();
            stale[size_t(EducationRecordKind::profile)] = false;
        }
        if (!profile)
            return false;
        if (isStale(EducationRecordKind::course)) {
            // Everything queued so far is covered by the full rebuild that follows.
            queued.clear();
            courses().rebuild(local.courses());
            // The other lists follow the courses.
            stale.fill(true);
            // These two have just been loaded; left set, their flags would cause another full
            // rebuild at each read.
            stale[size_t(EducationRecordKind::profile)] = false;
            stale[size_t(EducationRecordKind::course)] = false;
        }
        // Taken out of the queue before being applied. Patches run before the stale lists are
        // rebuilt, because a course patch changes which courses are known and the rebuild filters
        // by that.
        const QList<std::pair<EducationRecordKind, QString>> patches = std::exchange(queued, {});
        for (const auto &[kind, key] : patches)
            patchNow(kind, key);
        // The store's whole lists are asked for only when stale: after a change the box builds
        // them anew.
        forEachDependent([this](const auto &list) {
            if (!isStale(list.kind))
                return;
            (this->*list.indexed)().rebuild(ofKnownCourses((local.*list.all)()));
            // Cleared only after the rebuild, so a store read that throws leaves the list marked
            // for the next attempt.
            stale[size_t(list.kind)] = false;
        });
        return true;
    }

    EducationSetup current()
    {
        if (!refresh())
            return EducationSetup{};
        // Qt lists share their data until one side changes, so this copy is cheap; a reader that
        // still holds it makes the next patch copy the list it touches.
        EducationSetup result = setup;
        result.profile = profile;
        return result;
    }

    // `byId` refers to one of the hashes here, so the search sees what refresh() has just brought
    // in. The caller gets a copy of the record.
    template <typename T>
    std::optional<T> lookup(const QHash<QString, T> &byId, const QString &id)
    {
        if (!refresh())
            return std::nullopt;
        const auto found = byId.constFind(id);
        return found == byId.cend() ? std::nullopt : std::optional<T>(*found);
    }

    void changed(EducationRecordKind kind, const std::optional<QString> &key)
    {
        // Without a key it is unknown which record changed, so the whole kind is read again. The
        // profile is a single record and is treated that way too.
        if (!key || kind == EducationRecordKind::profile) {
            stale[size_t(kind)] = true;
            return;
        }
        // The coming rebuild will read this record anyway.
        if (isStale(kind))
            return;
        // A write is told twice: by the repository and by the box.
        if (!queued.isEmpty() && queued.constLast().first == kind && queued.constLast().second == *key)
            return;
        // Only the last entry is compared above, so a repeat further back is queued again. That
        // costs time but not correctness, since each patch reads the record's present state.
        queued.append({kind, *key});
        // Long unread: building anew is cheaper.
        if (queued.size() > 4096) {
            // The 4097th waiting change drops the queue and marks all kinds instead, which also
            // bounds the queue while nobody reads.
            queued.clear();
            stale.fill(true);
        }
    }

    void patchNow(EducationRecordKind kind, const QString &key)
    {
        // The kind may have gone stale after the change was queued; its rebuild then covers it.
        if (isStale(kind))
            return;
        if (kind == EducationRecordKind::course) {
            courseChanged(key);
            return;
        }
        forEachDependent([&](const auto &list) {
            if (list.kind == kind)
                patch((this->*list.indexed)(), key, (local.*list.one)(key));
        });
    }

    template <typename T>
    void patch(Indexed<T> indexed, const QString &key, const std::optional<T> &now)
    {
        // A record stored under key "a" but carrying the id "b" is kept under "b", so whatever was
        // kept under "a" has to go first.
        if (now && now->id != key)
            indexed.remove(key);
        // A record that has vanished from the store and one moved to an unknown course are both
        // taken out of the kept list.
        if (now && knows(now->courseId))
            indexed.put(*now);
        else
            indexed.remove(now ? now->id : key);
    }

    void courseChanged(const QString &key)
    {
        const std::optional<EducationCourse> now = local.course(key);
        // Asked before the put or remove below, which change the answer.
        const bool known = knows(key);
        if (now)
            courses().put(*now);
        else
            courses().remove(key);
        // Records of this course were filtered out while it was unknown, so they are fetched now.
        // An edit to a course already known leaves the dependent lists alone.
        if (now && !known) {
            forEachDependent(
                [&](const auto &list) { adopt(list.kind, (this->*list.indexed)(), (local.*list.ofCourse)(key)); });
        } else if (!now && known) {
            forEachDependent([&](const auto &list) {
                (this->*list.indexed)().removeIf([&key](const auto &record) { return record.courseId == key; });
            });
        }
    }

    template <typename T>
    void adopt(EducationRecordKind kind, Indexed<T> indexed, const QList<T> &records)
    {
        // A stale list is rebuilt later in the same refresh, with this course already known.
        if (isStale(kind))
            return;
        for (const T &record : records)
            indexed.put(record);
    }
};

// Kept binds to *_local, so `local` must not be null and _local must be initialised before _kept.
// The bus may be null.
EducationRepositoryImpl::EducationRepositoryImpl(std::shared_ptr<VorrelEducationLocalDataSource> local,
                                                 std::shared_ptr<EventBus> bus)
    : _local(std::move(local)), _bus(std::move(bus)), _kept(std::make_shared<Kept>(*_local))
{
    // The callback holds only a weak pointer: it does not keep the cached state alive, and a
    // notice that arrives after the repository is gone does nothing.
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

// Without a bus the change is still stored and marked, just not announced.
void EducationRepositoryImpl::publish(const QString &changeType, const QString &entityId,
                                      std::optional<QString> courseId)
{
    if (!_bus)
        return;
    _bus->publish(std::make_shared<const EducationDataChangedEvent>(
        EducationDataChangedEvent::Fields{changeType, entityId, std::move(courseId)}));
}

void EducationRepositoryImpl::written(EducationRecordKind kind, const QString &id, const QString &changeType,
                                      std::optional<QString> courseId)
{
    // Marked before publishing, so a listener that reads the setup at once already gets the new
    // state. The id is trimmed to match the ids the mapper produces, while the event carries it as
    // given.
    _kept->changed(kind, id.trimmed());
    publish(changeType, id, std::move(courseId));
}

QCoro::Task<EducationSetup> EducationRepositoryImpl::getSetup()
{
    co_return _kept->current();
}

QCoro::Task<std::optional<EducationStudySession>> EducationRepositoryImpl::findStudySession(QString id)
{
    // Goes through the id hash, so no list is scanned and no setup is copied.
    co_return _kept->lookup(_kept->studyById, id.trimmed());
}

QCoro::Task<EducationSetup> EducationRepositoryImpl::completeOnboarding(EducationProfile profile,
                                                                        EducationCourse course)
{
    // One store call saves both records, and one event announces them, so this bypasses written()
    // and marks the two kinds itself.
    _local->completeOnboarding(course, profile);
    _kept->changed(EducationRecordKind::profile, std::nullopt);
    _kept->changed(EducationRecordKind::course, course.id.trimmed());
    publish(u"onboarding_completed"_s, profile.id, course.id);
    // Built from the arguments alone, without reading back other stored records. The moves come
    // after publish, which still needs both ids.
    EducationSetup setup;
    setup.profile = std::move(profile);
    setup.courses = {std::move(course)};
    co_return setup;
}

QCoro::Task<EducationCourse> EducationRepositoryImpl::createCourse(EducationCourse course)
{
    // If the save throws, written() is not reached: nothing is marked or published and the
    // awaiting caller gets the exception. The other writes below follow the same order.
    _local->saveCourse(course);
    written(EducationRecordKind::course, course.id, u"course_created"_s, course.id);
    co_return course;
}

QCoro::Task<EducationCourse> EducationRepositoryImpl::updateCourse(EducationCourse course)
{
    _local->saveCourse(course);
    written(EducationRecordKind::course, course.id, u"course_updated"_s, course.id);
    co_return course;
}

QCoro::Task<void> EducationRepositoryImpl::deleteCourse(QString courseId)
{
    _local->deleteCourse(courseId);
    // Only the course is reported; at the next read courseChanged also drops the kept records that
    // belong to it.
    written(EducationRecordKind::course, courseId, u"course_deleted"_s, courseId);
    co_return;
}

QCoro::Task<EducationChapter> EducationRepositoryImpl::saveChapter(EducationChapter chapter)
{
    _local->saveChapter(chapter);
    // Creating and changing a chapter share one event type, unlike courses and agenda items.
    written(EducationRecordKind::chapter, chapter.id, u"chapter_saved"_s, chapter.courseId);
    co_return chapter;
}

QCoro::Task<void> EducationRepositoryImpl::deleteChapter(QString chapterId)
{
    _local->deleteChapter(chapterId);
    // Only the id is at hand here, so the event carries no course id; the other deletions of
    // dependent records do the same.
    written(EducationRecordKind::chapter, chapterId, u"chapter_deleted"_s, std::nullopt);
    co_return;
}

QCoro::Task<EducationAgendaItem> EducationRepositoryImpl::createAgendaItem(EducationAgendaItem item)
{
    _local->saveAgendaItem(item);
    written(EducationRecordKind::agendaItem, item.id, u"agenda_created"_s, item.courseId);
    co_return item;
}

QCoro::Task<EducationAgendaItem> EducationRepositoryImpl::updateAgendaItem(EducationAgendaItem item)
{
    _local->saveAgendaItem(item);
    written(EducationRecordKind::agendaItem, item.id, u"agenda_updated"_s, item.courseId);
    co_return item;
}

QCoro::Task<void> EducationRepositoryImpl::deleteAgendaItem(QString itemId)
{
    _local->deleteAgendaItem(itemId);
    written(EducationRecordKind::agendaItem, itemId, u"agenda_deleted"_s, std::nullopt);
    co_return;
}

QCoro::Task<EducationStudySession> EducationRepositoryImpl::saveStudySession(EducationStudySession session)
{
    _local->saveStudySession(session);
    // A session whose course is not known is stored and announced, but does not appear in the
    // setup until that course exists.
    written(EducationRecordKind::studySession, session.id, u"study_session_saved"_s, session.courseId);
    co_return session;
}

QCoro::Task<void> EducationRepositoryImpl::deleteStudySession(QString sessionId)
{
    _local->deleteStudySession(sessionId);
    written(EducationRecordKind::studySession, sessionId, u"study_session_deleted"_s, std::nullopt);
    co_return;
}

QCoro::Task<EducationTestSession> EducationRepositoryImpl::saveTestSession(EducationTestSession session)
{
    _local->saveTestSession(session);
    written(EducationRecordKind::testSession, session.id, u"test_session_saved"_s, session.courseId);
    co_return session;
}

QCoro::Task<void> EducationRepositoryImpl::deleteTestSession(QString testId)
{
    _local->deleteTestSession(testId);
    written(EducationRecordKind::testSession, testId, u"test_session_deleted"_s, std::nullopt);
    co_return;
}

QCoro::Task<EducationStudyPlan> EducationRepositoryImpl::saveStudyPlan(EducationStudyPlan plan)
{
    _local->saveStudyPlan(plan);
    // A changed targetDate moves the plan within its list at the next read, because put() compares
    // the old and new sort keys.
    written(EducationRecordKind::studyPlan, plan.id, u"study_plan_saved"_s, plan.courseId);
    co_return plan;
}

QCoro::Task<void> EducationRepositoryImpl::deleteStudyPlan(QString planId)
{
    _local->deleteStudyPlan(planId);
    // The event is published even for an id that was not in the kept list; the later patch then
    // finds nothing to remove.
    written(EducationRecordKind::studyPlan, planId, u"study_plan_deleted"_s, std::nullopt);
    co_return;
}

} // namespace vevuvi
