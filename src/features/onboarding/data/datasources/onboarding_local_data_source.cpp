/*
 * Keeps onboarding maps and a completion flag in the preferences box. The single read and the
 * watch share one decoding function; its errors reach the caller of the first and the error
 * listener of the second.
 */
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString box()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

std::optional<OnboardingModel> read(AppDatabase &database, const QString &key)
{
    const std::optional<Value> stored = database.get<Value>(box(), Value(key));
    if (!stored || !stored->isMap())
        return std::nullopt;
    // Only text keys count.
    ValueMap map;
    for (const ValueMap::Entry &entry : stored->toMap()) {
        if (entry.key.isString())
            map.insert(entry.key, entry.value);
    }
    return OnboardingModel::fromMap(map);
}

} // namespace

// The key holds no user id, so the flag is one for the box while profiles are per user.
const QString VorrelOnboardingLocalDataSource::completedKey = u"has_completed_onboarding"_s;

QString VorrelOnboardingLocalDataSource::profileKey(const QString &userId)
{
    return u"onboarding:profile:"_s + userId;
}

VorrelOnboardingLocalDataSource::VorrelOnboardingLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

std::optional<OnboardingModel> VorrelOnboardingLocalDataSource::getProfile(const QString &userId)
{
    return read(*_database, profileKey(userId));
}

WatchHandle VorrelOnboardingLocalDataSource::watchProfile(const QString &userId, ModelListener onModel,
                                                          ErrorListener onError)
{
    const QString key = profileKey(userId);
    auto subscription = std::make_shared<boxstore::BoxSubscription>();
    // The subscription is held weakly because its own listener gets a copy of this closure; a
    // strong pointer could keep both alive in a cycle.
    auto deliver = [database = _database, key, onModel = std::move(onModel), onError = std::move(onError),
                    weak = std::weak_ptr(subscription)] {
        try {
            // The event's content is ignored; reading again applies the same decoding as the first
            // delivery. An exception from onModel is caught here too.
            const std::optional<OnboardingModel> model = read(*database, key);
            if (onModel)
                onModel(model);
            return true;
        } catch (...) {
            // Cancelled before reporting, so onError runs with the watch already ended.
            if (const auto held = weak.lock())
                held->cancel();
            if (onError)
                onError(std::current_exception());
            return false;
        }
    };
    // The first delivery runs before this method returns, so the listener may be called before the
    // caller has a handle. If it fails, no subscription is made.
    if (!deliver())
        return {};
    try {
        *subscription =
            _database->watch(box(), Value(key)).listen([deliver](const boxstore::BoxEvent &) { deliver(); });
    } catch (...) {
        return {};
    }
    return WatchHandle([subscription] { subscription->cancel(); });
}

void VorrelOnboardingLocalDataSource::saveProfile(const OnboardingModel &model)
{
    // The key comes from the model's own userId, and the whole map is replaced.
    _database->put(box(), Value(profileKey(model.profile().userId)), Value(model.toMap()));
}

void VorrelOnboardingLocalDataSource::setCompleted(bool completed)
{
    _database->put(box(), Value(completedKey), Value(completed));
}

} // namespace vevuvi
