/*
 * Stores and reads the education records, one ModelBox per kind over the shared AppDatabase. Reads
 * come from the boxes, whose decoders turn stored maps into entities and leave out what they
 * cannot read. Writes check the id, go through the box and then flush that box by name. Dependent
 * records carry a course id, and an index on it serves both the per-course reads and the cascade
 * in deleteCourse. Changes from all the boxes are merged into one listener, tagged with the record
 * kind.
 */
#include "features/education/data/datasources/vorrel_education_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "features/education/data/education_mapper.h"

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

namespace boxes = education_boxes;

// A stored map decoded by the mapper. A value that is no map is no record; a record that does
// not decode is logged (box and key) and left out, so one damaged record never fails a read.
template <typename Entity, typename Model>
auto decoderOf(const QString &box, Entity (*toEntity)(const Model &))
{
    // Box name and mapper are captured by value because the decoder is kept by the box long after
    // this function returns. Model is deduced from the mapper's parameter, so passing the mapper
    // also selects the fromMap to use.
    return [box, toEntity](const Value &stored) -> std::optional<Entity> {
        if (!stored.isMap())
            return std::nullopt;
        try {
            return toEntity(Model::fromMap(stored.toMap()));
        } catch (const std::exception &error) {
            // The log names the id field inside the record, or ? when that field is absent or not
            // a string.
            const Value *id = stored.toMap().find(Value(u"id"_s));
            qWarning("Skipped a damaged education record in %s under %s: %s", qPrintable(box),
                     qPrintable(id && id->isString() ? id->toString() : u"?"_s), error.what());
            return std::nullopt;
        }
    };
}

// Gives the key a record is written or deleted under: " c1 " becomes "c1", while "" and "  " throw
// with the caller's message. Callers run it before they touch the store.
QString checkedId(const QString &id, const QString &message)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        throw ValidationException(message);
    return trimmed;
}

// One message per record kind, handed to checkedId so that the exception tells which kind of id
// was blank.
const QString courseIdMessage = u"شناسه درس معتبر نیست."_s;
const QString chapterIdMessage = u"شناسه فصل معتبر نیست."_s;
const QString agendaIdMessage = u"شناسه برنامه تحصیلی معتبر نیست."_s;
const QString studyIdMessage = u"شناسه جلسه مطالعه معتبر نیست."_s;
const QString testIdMessage = u"شناسه جلسه تست معتبر نیست."_s;
const QString planIdMessage = u"شناسه برنامه مطالعه معتبر نیست."_s;

// Index key of a dependent record. The optional return type fits entities whose courseId is a
// plain string as well as those where it is optional.
template <typename Entity>
std::optional<QString> courseOf(const Entity &record)
{
    return record.courseId;
}

} // namespace

struct VorrelEducationLocalDataSource::Boxes {
    explicit Boxes(const std::shared_ptr<AppDatabase> &database)
        : profiles(database, boxes::profiles, decoderOf(boxes::profiles, &EducationMapper::toProfileEntity)),
          courses(database, boxes::courses, decoderOf(boxes::courses, &EducationMapper::toCourseEntity)),
          chapters(database, boxes::chapters, decoderOf(boxes::chapters, &EducationMapper::toChapterEntity)),
          agenda(database, boxes::agendaItems, decoderOf(boxes::agendaItems, &EducationMapper::toAgendaEntity)),
          studies(database, boxes::studySessions,
                  decoderOf(boxes::studySessions, &EducationMapper::toStudySessionEntity)),
          tests(database, boxes::testSessions, decoderOf(boxes::testSessions, &EducationMapper::toTestSessionEntity)),
          plans(database, boxes::studyPlans, decoderOf(boxes::studyPlans, &EducationMapper::toStudyPlanEntity))
    {
        // The profile box is limited to the two keys getProfile and completeOnboarding work with.
        profiles.keepOnly(
            [](const QString &key) { return key == boxes::profileKey || key == boxes::activeProfileKey; });
        // Each returned number identifies an index of the box that made it. All of them are plain
        // ints, so the compiler will not notice a number used with another box.
        chaptersByCourse = chapters.addIndex(&courseOf<EducationChapter>);
        agendaByCourse = agenda.addIndex(&courseOf<EducationAgendaItem>);
        studiesByCourse = studies.addIndex(&courseOf<EducationStudySession>);
        testsByCourse = tests.addIndex(&courseOf<EducationTestSession>);
        plansByCourse = plans.addIndex(&courseOf<EducationStudyPlan>);
    }

    ModelBox<EducationProfile> profiles;
    ModelBox<EducationCourse> courses;
    ModelBox<EducationChapter> chapters;
    ModelBox<EducationAgendaItem> agenda;
    ModelBox<EducationStudySession> studies;
    ModelBox<EducationTestSession> tests;
    ModelBox<EducationStudyPlan> plans;
    int chaptersByCourse = 0;
    int agendaByCourse = 0;
    int studiesByCourse = 0;
    int testsByCourse = 0;
    int plansByCourse = 0;
};

// The boxes are built from the member, as the parameter has already been moved from. This relies
// on _database being declared before _boxes in the class.
VorrelEducationLocalDataSource::VorrelEducationLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)), _boxes(std::make_unique<Boxes>(_database))
{
}

VorrelEducationLocalDataSource::~VorrelEducationLocalDataSource() = default;

// Not a pure read: it can write either key to bring the two copies into line. With a profile only
// under the active key, the first get is empty, the second finds it, and it is written under the
// fixed key and flushed before being returned.
std::optional<EducationProfile> VorrelEducationLocalDataSource::getProfile()
{
    ModelBox<EducationProfile> &box = _boxes->profiles;
    // An empty get can mean a missing key or a value that is no profile map. This tells them
    // apart, so a malformed value throws and is not taken for "no profile yet".
    const auto notAMap = [&box](const QString &key) {
        if (box.holdsOther(key))
            throw CacheException(u"فرمت پروفایل تحصیلی معتبر نیست."_s);
    };
    std::optional<EducationProfile> profile = box.get(boxes::profileKey);
    if (!profile) {
        // Checked before the fallback, so a malformed value under the fixed key is reported and
        // not overwritten by the active copy.
        notAMap(boxes::profileKey);
        profile = box.get(boxes::activeProfileKey);
        if (!profile) {
            notAMap(boxes::activeProfileKey);
            return std::nullopt;
        }
        box.put(boxes::profileKey, Value(EducationMapper::toProfileModel(*profile).toMap()));
        _database->flush(boxes::profiles);
    }
    // The local copy is written only when it differs.
    const std::optional<Value> active = _database->get<Value>(boxes::profiles, Value(boxes::activeProfileKey));
    const ValueMap map = EducationMapper::toProfileModel(*profile).toMap();
    // The stored value is compared with the profile encoded afresh, so a copy that is missing, is
    // no map or differs in a field is replaced. When they match nothing is written, and repeated
    // reads cause no further change reports.
    if (!active || !active->isMap() || !(active->toMap() == map))
        box.put(boxes::activeProfileKey, Value(map));
    return profile;
}

// This and the next five return a reference to the list the box itself holds and keeps current.
// Copy it before saving or deleting while looping over it.
const QList<EducationCourse> &VorrelEducationLocalDataSource::courses() const
{
    return _boxes->courses.all();
}
const QList<EducationChapter> &VorrelEducationLocalDataSource::chapters() const
{
    return _boxes->chapters.all();
}
const QList<EducationAgendaItem> &VorrelEducationLocalDataSource::agendaItems() const
{
    return _boxes->agenda.all();
}
const QList<EducationStudySession> &VorrelEducationLocalDataSource::studySessions() const
{
    return _boxes->studies.all();
}
const QList<EducationTestSession> &VorrelEducationLocalDataSource::testSessions() const
{
    return _boxes->tests.all();
}
const QList<EducationStudyPlan> &VorrelEducationLocalDataSource::studyPlans() const
{
    return _boxes->plans.all();
}

// The single lookups take the key as given, without the trimming that saves and deletes apply. An
// empty result covers an absent record as well as an unreadable one.
std::optional<EducationCourse> VorrelEducationLocalDataSource::course(const QString &key) const
{
    return _boxes->courses.get(key);
}
std::optional<EducationChapter> VorrelEducationLocalDataSource::chapter(const QString &key) const
{
    return _boxes->chapters.get(key);
}
std::optional<EducationAgendaItem> VorrelEducationLocalDataSource::agendaItem(const QString &key) const
{
    return _boxes->agenda.get(key);
}
std::optional<EducationStudySession> VorrelEducationLocalDataSource::studySession(const QString &key) const
{
    return _boxes->studies.get(key);
}
std::optional<EducationTestSession> VorrelEducationLocalDataSource::testSession(const QString &key) const
{
    return _boxes->tests.get(key);
}
std::optional<EducationStudyPlan> VorrelEducationLocalDataSource::studyPlan(const QString &key) const
{
    return _boxes->plans.get(key);
}

// The per-course reads return decoded records from the box's course index, so a damaged record is
// missing here although deleteCourse still removes it.
QList<EducationChapter> VorrelEducationLocalDataSource::chaptersOfCourse(const QString &courseId) const
{
    return _boxes->chapters.slice(_boxes->chaptersByCourse, courseId);
}
QList<EducationAgendaItem> VorrelEducationLocalDataSource::agendaOfCourse(const QString &courseId) const
{
    return _boxes->agenda.slice(_boxes->agendaByCourse, courseId);
}
QList<EducationStudySession> VorrelEducationLocalDataSource::studySessionsOfCourse(const QString &courseId) const
{
    return _boxes->studies.slice(_boxes->studiesByCourse, courseId);
}
QList<EducationTestSession> VorrelEducationLocalDataSource::testSessionsOfCourse(const QString &courseId) const
{
    return _boxes->tests.slice(_boxes->testsByCourse, courseId);
}
QList<EducationStudyPlan> VorrelEducationLocalDataSource::studyPlansOfCourse(const QString &courseId) const
{
    return _boxes->plans.slice(_boxes->plansByCourse, courseId);
}

namespace {

// Shared by all the save methods. A blank id throws while the arguments are evaluated, so neither
// put nor flush runs.
template <typename Entity, typename Model>
void saveOne(ModelBox<Entity> &box, AppDatabase &database, const QString &boxName, const QString &id,
             const QString &message, const Model &model)
{
    box.put(checkedId(id, message), Value(model.toMap()));
    database.flush(boxName);
}

template <typename Entity>
void deleteOne(ModelBox<Entity> &box, AppDatabase &database, const QString &boxName, const QString &id,
               const QString &message)
{
    box.remove(checkedId(id, message));
    database.flush(boxName);
}

// The keys of the course's records as stored, readable or not, deleted in one store call.
template <typename Entity>
void deleteOfCourse(ModelBox<Entity> &box, int index, AppDatabase &database, const QString &boxName,
                    const QString &courseId)
{
    // Asks for stored keys and not decoded records, because a damaged record has no entity in the
    // index. The field name lets the box match such records by their raw map.
    const QStringList keys = box.keysOwnedBy(RecordOwner{u"courseId"_s, courseId}, index);
    // A course without records of this kind costs no deletion and no flush.
    if (keys.isEmpty())
        return;
    box.removeAll(keys);
    database.flush(boxName);
}

} // namespace

void VorrelEducationLocalDataSource::saveCourse(const EducationCourse &course)
{
    saveOne(_boxes->courses, *_database, boxes::courses, course.id, courseIdMessage,
            EducationMapper::toCourseModel(course));
}
void VorrelEducationLocalDataSource::saveChapter(const EducationChapter &chapter)
{
    saveOne(_boxes->chapters, *_database, boxes::chapters, chapter.id, chapterIdMessage,
            EducationMapper::toChapterModel(chapter));
}
void VorrelEducationLocalDataSource::saveAgendaItem(const EducationAgendaItem &item)
{
    saveOne(_boxes->agenda, *_database, boxes::agendaItems, item.id, agendaIdMessage,
            EducationMapper::toAgendaModel(item));
}
void VorrelEducationLocalDataSource::saveStudySession(const EducationStudySession &session)
{
    saveOne(_boxes->studies, *_database, boxes::studySessions, session.id, studyIdMessage,
            EducationMapper::toStudySessionModel(session));
}
void VorrelEducationLocalDataSource::saveTestSession(const EducationTestSession &session)
{
    saveOne(_boxes->tests, *_database, boxes::testSessions, session.id, testIdMessage,
            EducationMapper::toTestSessionModel(session));
}
void VorrelEducationLocalDataSource::saveStudyPlan(const EducationStudyPlan &plan)
{
    saveOne(_boxes->plans, *_database, boxes::studyPlans, plan.id, planIdMessage,
            EducationMapper::toStudyPlanModel(plan));
}

void VorrelEducationLocalDataSource::deleteChapter(const QString &id)
{
    deleteOne(_boxes->chapters, *_database, boxes::chapters, id, chapterIdMessage);
}
void VorrelEducationLocalDataSource::deleteAgendaItem(const QString &id)
{
    deleteOne(_boxes->agenda, *_database, boxes::agendaItems, id, agendaIdMessage);
}
void VorrelEducationLocalDataSource::deleteStudySession(const QString &id)
{
    deleteOne(_boxes->studies, *_database, boxes::studySessions, id, studyIdMessage);
}
void VorrelEducationLocalDataSource::deleteTestSession(const QString &id)
{
    deleteOne(_boxes->tests, *_database, boxes::testSessions, id, testIdMessage);
}
void VorrelEducationLocalDataSource::deleteStudyPlan(const QString &id)
{
    deleteOne(_boxes->plans, *_database, boxes::studyPlans, id, planIdMessage);
}

// Dependents go first and the course last. If a step throws, earlier deletions stay but the course
// record is still there, so the call can be repeated. A course with three chapters and no tests
// gets one deletion in the chapter box, none in the test box, then its own.
void VorrelEducationLocalDataSource::deleteCourse(const QString &id)
{
    const QString courseId = checkedId(id, courseIdMessage);
    Boxes &b = *_boxes;
    deleteOfCourse(b.chapters, b.chaptersByCourse, *_database, boxes::chapters, courseId);
    deleteOfCourse(b.agenda, b.agendaByCourse, *_database, boxes::agendaItems, courseId);
    deleteOfCourse(b.studies, b.studiesByCourse, *_database, boxes::studySessions, courseId);
    deleteOfCourse(b.tests, b.testsByCourse, *_database, boxes::testSessions, courseId);
    deleteOfCourse(b.plans, b.plansByCourse, *_database, boxes::studyPlans, courseId);
    b.courses.remove(courseId);
    _database->flush(boxes::courses);
}

void VorrelEducationLocalDataSource::completeOnboarding(const EducationCourse &course, const EducationProfile &profile)
{
    // Checked outside the try block: a blank id leaves before anything is written, so there is
    // nothing to undo.
    const QString courseId = checkedId(course.id, courseIdMessage);
    // Kept as the raw stored value, so even a profile that would not decode can be put back
    // exactly as it was.
    const std::optional<Value> previous = _database->get<Value>(boxes::profiles, Value(boxes::profileKey));
    const Value profileMap(EducationMapper::toProfileModel(profile).toMap());
    try {
        // Each write is flushed before the next begins, so the profile is stored only once its
        // course has been.
        saveCourse(course);
        _boxes->profiles.put(boxes::profileKey, profileMap);
        _database->flush(boxes::profiles);
        _boxes->profiles.put(boxes::activeProfileKey, profileMap);
        _database->flush(boxes::profiles);
    } catch (...) {
        // The undo has its own handler because an exception escaping from it would replace the one
        // that caused it.
        try {
            _boxes->courses.remove(courseId);
            // With an earlier profile the fixed key gets it back; on a first onboarding there was
            // none, so the key is removed.
            if (previous)
                _boxes->profiles.put(boxes::profileKey, *previous);
            else
                _boxes->profiles.remove(boxes::profileKey);
        } catch (...) {
            // The rest of the undo is skipped; the first failure is the one reported.
        }
        // The inner handler has finished by now, so this rethrows the original failure with its
        // type intact.
        throw;
    }
}

WatchHandle VorrelEducationLocalDataSource::watchChanges(ChangeListener listener)
{
    // One listener object is shared by all the box callbacks, so any state it carries is common to
    // every kind.
    auto shared = std::make_shared<ChangeListener>(std::move(listener));
    std::vector<WatchHandle> handles;
    // Generic because each box has its own entity type, which is read off the element type of the
    // list that all() returns.
    const auto watch = [&handles, &shared](auto &box, EducationRecordKind kind) {
        using Entity = typename std::decay_t<decltype(box.all())>::value_type;
        handles.push_back(box.watchChanges([shared, kind](const ModelBoxChange<Entity> &change) {
            // A cleared box has no single key to report, so the listener gets an empty one and
            // should reload the whole kind.
            if (change.kind == ModelBoxChange<Entity>::Kind::cleared)
                (*shared)(kind, std::nullopt);
            else
                (*shared)(kind, change.key);
        }));
    };
    Boxes &b = *_boxes;
    watch(b.profiles, EducationRecordKind::profile);
    watch(b.courses, EducationRecordKind::course);
    watch(b.chapters, EducationRecordKind::chapter);
    watch(b.agenda, EducationRecordKind::agendaItem);
    watch(b.studies, EducationRecordKind::studySession);
    watch(b.tests, EducationRecordKind::testSession);
    watch(b.plans, EducationRecordKind::studyPlan);
    // The handles move into a vector owned by the returned handle's callback. Running it destroys
    // them together, which ends the watching for all kinds at once.
    auto all = std::make_shared<std::vector<WatchHandle>>(std::move(handles));
    return WatchHandle([all] { all->clear(); });
}

} // namespace vevuvi
