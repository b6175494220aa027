/*
 * Stores each book's reading goal as a map in a database box and offers it to the rest of the
 * feature through an asynchronous repository. The model functions turn goals into maps and back,
 * the data source reads, writes and watches the box, and the repository passes its calls straight
 * on. Records are keyed by book id, so a book has at most one goal. Damaged records are logged
 * when they are decoded, and asking for one by its book raises an error instead of passing it off
 * as absent.
 */
#include "features/books/data/book_reading_goal_store.h"

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/state_machine.h"
#include "features/books/data/models/book_models.h"

#include <QObject>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace book_values;

BookReadingGoal BookReadingGoalModel::fromMap(const ValueMap &map)
{
    BookReadingGoal goal;
    goal.id = text(field(map, u"id"_s));
    goal.bookId = text(field(map, u"bookId"_s));
    const std::optional<DateTime> createdAt = time(field(map, u"createdAt"_s));
    const std::optional<DateTime> updatedAt = time(field(map, u"updatedAt"_s));
    // Ids and both timestamps are required. The targets and the finish date are optional and stay
    // unset when the map has none.
    if (goal.id.isEmpty() || goal.bookId.isEmpty() || !createdAt || !updatedAt)
        throw FormatError(u"Invalid reading goal payload."_s);
    goal.createdAt = *createdAt;
    goal.updatedAt = *updatedAt;
    if (const auto pages = number(field(map, u"dailyPageTarget"_s), u"dailyPageTarget"_s))
        goal.dailyPageTarget = int(*pages);
    if (const auto minutes = number(field(map, u"dailyMinuteTarget"_s), u"dailyMinuteTarget"_s))
        goal.dailyMinuteTarget = int(*minutes);
    goal.finishBy = time(field(map, u"finishBy"_s));
    return goal;
}

ValueMap BookReadingGoalModel::toMap(const BookReadingGoal &goal)
{
    // Times are written as ISO 8601 text in UTC, so a change of time zone does not shift them. A
    // goal without a finish date stores a null value under its key.
    const auto utc = [](const std::optional<DateTime> &time) {
        return time ? Value(time->toUtc().toIso8601String()) : Value();
    };
    ValueMap map;
    map.insert(Value(u"schemaVersion"_s), Value(qint64(1)));
    map.insert(Value(u"id"_s), Value(goal.id));
    map.insert(Value(u"bookId"_s), Value(goal.bookId));
    map.insert(Value(u"dailyPageTarget"_s), encode(goal.dailyPageTarget));
    map.insert(Value(u"dailyMinuteTarget"_s), encode(goal.dailyMinuteTarget));
    map.insert(Value(u"finishBy"_s), utc(goal.finishBy));
    map.insert(Value(u"createdAt"_s), utc(goal.createdAt));
    map.insert(Value(u"updatedAt"_s), utc(goal.updatedAt));
    return map;
}

namespace {

std::optional<BookReadingGoal> decodeGoal(const Value &stored)
{
    // A value that is no map gives none quietly, while a map with bad fields is logged and its
    // exception passed on.
    if (!stored.isMap())
        return std::nullopt;
    try {
        return BookReadingGoalModel::fromMap(stored.toMap());
    } catch (const std::exception &) {
        // The book id is read from the raw map, since no goal came out of it; "?" stands in when
        // the id is missing or not text.
        const Value *id = stored.toMap().find(Value(u"bookId"_s));
        qWarning("Skipped a damaged record in %s under %s", qPrintable(VorrelBookReadingGoalLocalDataSource::goalsBox),
                 qPrintable(id && id->isString() ? id->toString() : u"?"_s));
        throw;
    }
}

} // namespace

// Stored goals are found by this name, so changing it would leave the existing ones unread.
const QString VorrelBookReadingGoalLocalDataSource::goalsBox = u"vevuvi_book_reading_goals"_s;

// The box is built from the member, as the parameter has been moved from by then. _database must
// therefore stay declared before _goals.
VorrelBookReadingGoalLocalDataSource::VorrelBookReadingGoalLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _goals(std::make_unique<ModelBox<BookReadingGoal>>(_database, goalsBox, &decodeGoal))
{
}

// Defined here, where ModelBox is a complete type, as destroying the unique_ptr requires.
VorrelBookReadingGoalLocalDataSource::~VorrelBookReadingGoalLocalDataSource() = default;

QList<BookReadingGoal> VorrelBookReadingGoalLocalDataSource::getAll() const
{
    return _goals->all();
}

std::optional<BookReadingGoal> VorrelBookReadingGoalLocalDataSource::getForBook(const QString &bookId) const
{
    std::optional<BookReadingGoal> goal = _goals->get(bookId);
    if (goal)
        return goal;
    // The box gave no goal, which can mean no record or one that does not decode. The raw value
    // tells them apart: nothing stored returns none, anything else throws.
    const std::optional<Value> stored = _database->get(goalsBox, Value(bookId));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت هدف مطالعه معتبر نیست."_s);
    throw CacheException(u"هدف مطالعه ذخیره‌شده خراب است."_s);
}

void VorrelBookReadingGoalLocalDataSource::put(const BookReadingGoal &goal)
{
    // The key is the book's id, not the goal's, so saving a second goal for a book replaces the
    // first. A blank id throws before anything is written.
    const QString key = goal.bookId.trimmed();
    if (key.isEmpty())
        throw ValidationException(u"شناسه کتاب معتبر نیست."_s);
    _goals->put(key, Value(BookReadingGoalModel::toMap(goal)));
    _database->flush(goalsBox);
}

void VorrelBookReadingGoalLocalDataSource::deleteForBook(const QString &bookId)
{
    // The second check covers records that get() does not return as a goal. When neither finds
    // anything, the box is neither changed nor flushed.
    if (!_goals->get(bookId) && !_goals->holdsOther(bookId))
        return;
    _goals->remove(bookId);
    _database->flush(goalsBox);
}

WatchHandle VorrelBookReadingGoalLocalDataSource::watchAll(BookReadingGoalsListener onData,
                                                           std::function<void(std::exception_ptr)> onError)
{
    // The goals are few: a burst of changes is told once, on the next turn of the loop.
    struct Pending {
        std::unique_ptr<QObject> guard = std::make_unique<QObject>();
        bool scheduled = false;
        bool initial = true;
    };
    auto pending = std::make_shared<Pending>();
    // The list passed in is ignored and the box is read again at delivery. After five quick
    // changes the listener is called once, with the state after the fifth.
    WatchHandle inner = _goals->watch(
        [pending, onData, goals = _goals.get()](const QList<BookReadingGoal> &) {
            // A call made while the watch is being set up is delivered at once, so the listener
            // has its first list before watchAll returns.
            if (pending->initial) {
                pending->initial = false;
                if (onData)
                    onData(goals->all());
                return;
            }
            if (pending->scheduled || !pending->guard)
                return;
            // Cleared before the listener runs, so a change the listener makes itself schedules
            // another delivery.
            pending->scheduled = true;
            detail::postToLoop(pending->guard.get(), [pending, onData, goals] {
                pending->scheduled = false;
                if (onData)
                    onData(goals->all());
            });
        },
        std::move(onError));
    // If the watch made no call during set-up, the first later change must still go through the
    // loop and not be taken for the initial list.
    pending->initial = false;
    // Shared so that the closure can be copied and each copy cancels the same watch.
    auto handle = std::make_shared<WatchHandle>(std::move(inner));
    return WatchHandle([pending, handle] {
        // The watch ends first, then the guard that the posted call was given is destroyed. A late
        // callback finds no guard and schedules nothing.
        handle->cancel();
        pending->guard.reset();
    });
}

BookReadingGoalRepositoryImpl::BookReadingGoalRepositoryImpl(
    std::shared_ptr<VorrelBookReadingGoalLocalDataSource> local)
    : _local(std::move(local))
{
}

QCoro::Task<std::optional<BookReadingGoal>> BookReadingGoalRepositoryImpl::getForBook(QString bookId)
{
    // The store is synchronous, so the work runs on the calling thread without suspending. An
    // exception from it is kept in the task and thrown where the task is awaited.
    co_return _local->getForBook(bookId);
}

QCoro::Task<void> BookReadingGoalRepositoryImpl::save(BookReadingGoal goal)
{
    // QCoro tasks start at once, so the goal is written and flushed by the time save() hands back
    // its task.
    _local->put(goal);
    co_return;
}

QCoro::Task<void> BookReadingGoalRepositoryImpl::deleteForBook(QString bookId)
{
    _local->deleteForBook(bookId);
    co_return;
}

WatchHandle BookReadingGoalRepositoryImpl::watchAll(BookReadingGoalsListener onData,
                                                    std::function<void(std::exception_ptr)> onError)
{
    return _local->watchAll(std::move(onData), std::move(onError));
}

} // namespace vevuvi
