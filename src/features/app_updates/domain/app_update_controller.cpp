/*
 * Runs the update check, keeps its last good answer and decides what the interface may show from
 * it. initialize loads the dismissed build before the first check, so a banner dismissed in an
 * earlier run does not flash up. Failures derived from std::exception are stored, not thrown, and
 * leave the previous answer in force. Listeners run synchronously, so state is changed before they
 * are told.
 */
#include "features/app_updates/domain/app_update_controller.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "features/app_updates/domain/app_update_repository.h"

#include <exception>

namespace vevuvi {

AppUpdateController::AppUpdateController() = default;

AppUpdateController::AppUpdateController(AppUpdateClientBuild build) : _build(std::move(build)) {}

AppUpdateController::AppUpdateController(std::shared_ptr<AppUpdateRepository> repository, AppUpdateClientBuild build,
                                         std::shared_ptr<AppDatabase> database)
    : _repository(std::move(repository)), _build(std::move(build)), _database(std::move(database))
{
}

AppUpdateController::~AppUpdateController() = default;

QCoro::Task<void> AppUpdateController::initialize()
{
    if (_initialized)
        co_return;
    // Set before the first suspension, so a second call returns at once, without waiting for the
    // running check.
    _initialized = true;
    if (_database) {
        try {
            _dismissedOptionalBuild = _database->get<qint64>(QString::fromUtf16(DatabaseBoxes::metadata),
                                                             QString::fromUtf16(dismissedBuildKey));
        } catch (const std::exception &) {
            // An unreadable record counts as nothing dismissed; the check still runs.
            _dismissedOptionalBuild = std::nullopt;
        }
    }
    co_await check();
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateController::check()
{
    if (_checking) {
        std::optional<AppUpdateInfo> previous = _latest;
        co_return previous;
    }
    if (!_repository)
        co_return std::nullopt;
    // Raised before the await, so a call arriving while the request is pending takes the early
    // return above.
    _checking = true;
    notifyListeners();
    std::optional<AppUpdateInfo> answer;
    _lastCheckFailure = nullptr;
    try {
        answer = co_await _repository->check(_build.platform, _build.buildNumber, _build.versionName);
    } catch (const std::exception &) {
        answer = std::nullopt;
        _lastCheckFailure = std::current_exception();
    }
    if (answer)
        _latest = answer;
    // Lowered before the notification, so listeners already see the check as finished.
    _checking = false;
    notifyListeners();
    co_return answer;
}

// Dismissal plays no part here: a required update stays in force until a later answer replaces it.
std::optional<RequiredAppUpdate> AppUpdateController::requiredUpdate() const
{
    if (!_latest || _latest->status != AppUpdateStatus::requiredUpdate)
        return std::nullopt;
    return RequiredAppUpdate{_latest->versionLabelOrNew(), _latest->forceUpdateMessage, _latest->releaseNotes};
}

// Compares for inequality, not for newer: with 42 dismissed, an offer of 42 stays hidden, while 43
// or 41 shows. An optional answer without a build number never shows, as it could not be
// dismissed.
bool AppUpdateController::showOptionalBanner() const
{
    return _latest && _latest->status == AppUpdateStatus::optionalUpdate && _latest->latestBuild
           && _latest->latestBuild != _dismissedOptionalBuild;
}

void AppUpdateController::dismissOptional()
{
    if (!_latest || _latest->status != AppUpdateStatus::optionalUpdate || !_latest->latestBuild)
        return;
    const qint64 build = *_latest->latestBuild;
    // Stored in memory and announced before the write, so the banner goes away even if the
    // database fails.
    _dismissedOptionalBuild = build;
    notifyListeners();
    if (!_database)
        return;
    try {
        _database->put(QString::fromUtf16(DatabaseBoxes::metadata), QString::fromUtf16(dismissedBuildKey), Value(build),
                       true);
    } catch (const std::exception &) {
        // The banner stays hidden for this run; the next start shows it again.
    }
}

} // namespace vevuvi
