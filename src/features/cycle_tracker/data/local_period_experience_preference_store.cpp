/*
 * Keeps one user's role as enum-name text in the preferences box of the shared database. The read,
 * write and clear methods first turn the user id into the same key, then make a single database
 * call. A blank id throws inside the coroutine, so the error reaches whoever awaits the task.
 */
#include "features/cycle_tracker/data/local_period_experience_preference_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

} // namespace

LocalPeriodExperiencePreferenceStore::LocalPeriodExperiencePreferenceStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QString LocalPeriodExperiencePreferenceStore::key(const QString &userId)
{
    // Trimming makes " u1 " and "u1" share one entry, period_experience_role_v1:u1.
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    return u"period_experience_role_v1:"_s + trimmed;
}

QCoro::Task<std::optional<PeriodExperienceRole>> LocalPeriodExperiencePreferenceStore::read(QString userId)
{
    const QString storedKey = key(userId);
    const std::optional<Value> stored = _database->get<Value>(preferencesBox(), Value(storedKey));
    // An absent entry, a value that is not text and an unknown name all end as none, so a caller
    // cannot tell them apart.
    const QString text = stored && stored->isString() ? stored->toString() : QString();
    if (text == u"owner"_s)
        co_return PeriodExperienceRole::owner;
    if (text == u"partner"_s)
        co_return PeriodExperienceRole::partner;
    co_return std::nullopt;
}

QCoro::Task<void> LocalPeriodExperiencePreferenceStore::write(QString userId, PeriodExperienceRole role)
{
    const QString storedKey = key(userId);
    _database->put(preferencesBox(), Value(storedKey), Value(enumName(role)), true);
    co_return;
}

QCoro::Task<void> LocalPeriodExperiencePreferenceStore::clear(QString userId)
{
    const QString storedKey = key(userId);
    _database->deleteKey(preferencesBox(), Value(storedKey), true);
    co_return;
}

} // namespace vevuvi
