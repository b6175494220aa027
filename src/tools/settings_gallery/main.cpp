// Renders the feature management page (loading, failure, the sections, an opened tile, a save
// under way), the quick-add sheet, the onboarding step pages (one with a failed save) and the
// settings page (guest, signed in, embedded, pushed) and its destination pages in the
// light and the dark theme at 390, 1100 and 1500 points, one PNG per scene, theme and width,
// for a person to look at.
//
//     settings_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "composition/register_pages.h"
#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/errors/app_exception.h"
#include "core/guides/app_guide_controller.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_platform.h"
#include "core/permissions/permission_service.h"
#include "core/shared/enum_names.h"
#include "core/shared/preferences_port.h"
#include "core/shared/shared_future.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_conflict_store.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/pages/feature_management_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"
#include "features/help_center/ui/pages/help_center_page.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/onboarding/presentation/onboarding_step_pages.h"
#include "features/onboarding/ui/pages/energy_setup_page.h"
#include "features/onboarding/ui/pages/notification_setup_page.h"
#include "features/onboarding/ui/pages/onboarding_complete_page.h"
#include "features/onboarding/ui/pages/welcome_page.h"
#include "features/product_intro/ui/pages/product_intro_page.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/pages/api_settings_page.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/settings/ui/pages/calendar_settings_page.h"
#include "features/settings/ui/pages/notification_settings_page.h"
#include "features/settings/ui/pages/privacy_settings_page.h"
#include "features/settings/ui/pages/profile_settings_page.h"
#include "features/settings/ui/pages/settings_page.h"
#include "features/settings/ui/pages/theme_settings_page.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/gallery_pictures.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Features in memory: loads may fail, saves may wait for ever.
class GalleryFeatures final : public FeatureRepository {
public:
    QList<AppFeature> features;
    // Both switches are read when a method is called, so a scene can load with saves working and
    // hold only the later ones.
    bool failLoads = false;
    bool holdSaves = false;

    // The throw happens inside a coroutine, so it doesn't leave the call itself: the task carries
    // the exception and the caller meets it on awaiting. The list is copied out, so what the
    // caller does to its result leaves the stored features alone.
    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        if (failLoads)
            throw std::runtime_error("store unavailable");
        QList<AppFeature> copy = features;
        co_return copy;
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override
    {
        if (holdSaves) {
            // The local copy lives in the coroutine's own frame while it is suspended. The save
            // resumes when release() completes the future, and then returns the feature as it was
            // given; the stored list isn't changed by a save.
            SharedFuture<void> never = _never;
            co_await never;
        }
        co_return feature;
    }
    // Nothing is put back to defaults here. The current list is returned through getFeatures(), so
    // failLoads makes a reset fail too.
    QCoro::Task<QList<AppFeature>> resetFeatures() override { return getFeatures(); }
    // Ends the held saves, so that nothing waits on after the picture.
    void release() { _never.complete(); }

private:
    // One future serves every held save, so a single release() ends them all.
    SharedFuture<void> _never;
};

// The program's quick-add entries: with every switch on, or only those shown always.
QList<QuickAddEntry> programQuickAddEntries(bool everyFeature)
{
    // Kept to the end of the program, as the entries' actions would need it.
    static ServiceLocator *const features = new ServiceLocator;
    // The locator is static and this function runs again for each picture of a quick-add scene, so
    // the pages are registered on the first call and the later ones reuse them.
    if (!features->isRegistered<QuickAddEntries>())
        registerFeaturePages(*features, *PageRegistry::of(*features));
    QList<QuickAddEntry> entries;
    for (const QuickAddEntry &entry : QuickAddEntries::of(*features)->entries()) {
        // An entry with an empty featureId belongs to no feature switch and passes in both modes.
        // One that names a feature passes only when everyFeature is true.
        if (everyFeature || entry.featureId.isEmpty())
            entries.append(entry);
    }
    return entries;
}

// Starts from the registry's defaults and changes four features: three are switched on, while
// notes is only pinned and keeps its default switch. Ids the registry doesn't have are simply not
// matched, and nothing is added.
QList<AppFeature> galleryFeatures()
{
    QList<AppFeature> features = FeatureRegistry::defaults();
    for (AppFeature &f : features) {
        if (f.id == u"water"_s || f.id == u"nutrition"_s || f.id == u"education"_s)
            f.enabled = true;
        if (f.id == u"notes"_s)
            f.pinnedInLife = true;
    }
    return features;
}

// Runs the loop until the machine is idle (at most two seconds).
void waitIdle(FeatureManagerBloc &bloc)
{
    // The loop ends when no events are pending or when the time is up, whichever comes first.
    // Running out of time isn't reported, so the picture then shows whatever state the machine had
    // reached.
    QDeadlineTimer deadline(2000);
    while (bloc.pendingEvents() > 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One picture of the feature manager. render() supplies the host, the repository and a new machine
// to which no event has been added yet.
struct Scene {
    QString name;
    // Sets the repository up, drives the machine and opens what the picture shows.
    std::function<QWidget *(OverlayHost *host, GalleryFeatures &features, std::shared_ptr<FeatureManagerBloc> bloc)>
        build;
};

QList<Scene> scenes()
{
    // Captured by value in the scenes below, because the closures are called after this function
    // has returned.
    const auto page = [](std::shared_ptr<FeatureManagerBloc> bloc) { return new FeatureManagementPage(bloc); };
    // The loading scene adds no event, so its page is drawn over the machine's first state. The
    // other page scenes start the machine and wait before making the page, so that the picture
    // doesn't catch them halfway.
    return {
        {u"features_loading"_s, [page](OverlayHost *, GalleryFeatures &, auto bloc) { return page(bloc); }},
        {u"features_failure"_s,
         [page](OverlayHost *, GalleryFeatures &features, auto bloc) {
             // Must be set before the start event is added, since the load reads it when it runs.
             features.failLoads = true;
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             return page(bloc);
         }},
        {u"features_sections"_s,
         [page](OverlayHost *, GalleryFeatures &, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             return page(bloc);
         }},
        {u"features_tile_open"_s,
         [page](OverlayHost *, GalleryFeatures &, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             FeatureManagementPage *shown = page(bloc);
             // The tile is looked up after the load, when the page has features to show. If the
             // page has no tile for this id, the picture is taken with nothing opened.
             if (FeatureTile *tile = shown->tile(u"nutrition"_s))
                 tile->setOpen(true);
             return shown;
         }},
        {u"features_saving"_s,
         [page](OverlayHost *, GalleryFeatures &features, auto bloc) {
             bloc->add(FeatureManagerStarted{});
             waitIdle(*bloc);
             // Set only after the load has finished, so that the page has its features and just
             // the toggle below is caught waiting.
             features.holdSaves = true;
             FeatureManagementPage *shown = page(bloc);
             bloc->add(FeatureToggleRequested{u"travel"_s, true});
             // The held save can't finish before render() releases it, so waiting for an idle
             // machine would use up the whole deadline. A few turns of the loop are enough of a
             // chance for the toggle to reach the save and the page to follow.
             for (int i = 0; i < 6; ++i)
                 QApplication::processEvents();
             return shown;
         }},
        {u"quick_add"_s,
         [](OverlayHost *host, GalleryFeatures &, auto) {
             auto *background = new QWidget;
             background->setAutoFillBackground(true);
             // The background goes into the host before the sheet is opened from it. Since this
             // scene fills the host itself, it returns null instead of a page.
             host->setContent(background);
             showFeatureQuickAddSheet(background, programQuickAddEntries(true));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"quick_add_create_only"_s,
         [](OverlayHost *host, GalleryFeatures &, auto) {
             auto *background = new QWidget;
             background->setAutoFillBackground(true);
             host->setContent(background);
             // Passing false leaves just the entries that name no feature, where the scene above
             // shows the full list.
             showFeatureQuickAddSheet(background, programQuickAddEntries(false));
             return static_cast<QWidget *>(nullptr);
         }},
    };
}

// One onboarding profile in memory; saves may fail.
class GalleryOnboardingProfiles final : public OnboardingRepository {
public:
    std::optional<OnboardingProfile> stored;
    bool failSaves = false;

    // The user id is ignored: whoever asks gets the one stored profile, or nothing when none is
    // set.
    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString) override
    {
        const std::optional<OnboardingProfile> copy = stored;
        co_return copy;
    }
    // Neither listener is ever called and the handle is empty, so a change to the stored profile
    // is seen only by loading it again.
    WatchHandle watchProfile(QString, ProfileListener, ErrorListener) override { return {}; }
    QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) override
    {
        // Thrown before the assignment below, so a failed save leaves the stored profile, and with
        // it the current step, as it was.
        if (failSaves)
            throw CacheException(u"ذخیرهٔ اطلاعات ناموفق بود."_s);
        stored = profile;
        co_return profile;
    }
    // Hands the profile back without storing it, and failSaves has no effect here.
    QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) override { co_return profile; }
};

// A platform that asks for the notification permission and is refused for good.
class RefusingPermissionPlatform final : public PermissionPlatform {
public:
    // Every permission maps to the notification one, so the answers below hold whichever
    // permission is asked about.
    std::optional<PlatformPermission> runtimePermissionFor(AppPermission) const override
    {
        return PlatformPermission::notification;
    }
    bool needsRuntimePermission(AppPermission) const override { return true; }
    QCoro::Task<PlatformPermissionStatus> check(PlatformPermission) override
    {
        // Checking and asking give the same answer, so a scene shows the refused state whether or
        // not the page asks first, and no system prompt is involved.
        co_return PlatformPermissionStatus::permanentlyDenied;
    }
    QCoro::Task<PlatformPermissionStatus> request(PlatformPermission) override
    {
        co_return PlatformPermissionStatus::permanentlyDenied;
    }
};

// Serves the machines other than FeatureManagerBloc, for which the plain overload above is the
// better match and its shorter deadline applies. The type needs only a pendingEvents() count.
template <typename Machine>
void waitIdle(Machine &bloc)
{
    const QDeadlineTimer deadline(5000);
    while (bloc.pendingEvents() > 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct OnboardingScene {
    QString name;
    // The step written to the stored profile before the machine starts. The page drawn may be a
    // later one, because renderOnboarding() follows the machine's state after prepare has run.
    OnboardingStep step;
    // Prepares the stored profile and drives the machine before the page is made.
    std::function<void(GalleryOnboardingProfiles &profiles, OnboardingBloc &bloc)> prepare;
};

// Scenes with an empty prepare show the page as it is straight after loading. The others add
// events and wait, so the machine has settled when its step is read.
QList<OnboardingScene> onboardingScenes()
{
    return {
        {u"onboarding_welcome"_s, OnboardingStep::welcome, {}},
        {u"onboarding_welcome_failed"_s, OnboardingStep::welcome,
         [](GalleryOnboardingProfiles &profiles, OnboardingBloc &bloc) {
             // Makes the submission below fail, which leaves the profile at the welcome step and
             // the welcome page in the picture.
             profiles.failSaves = true;
             bloc.add(OnboardingWelcomeSubmitted{u"سارا"_s});
             waitIdle(bloc);
         }},
        {u"onboarding_energy"_s, OnboardingStep::energy, {}},
        {u"onboarding_notifications"_s, OnboardingStep::notifications,
         [](GalleryOnboardingProfiles &profiles, OnboardingBloc &bloc) {
             // Relies on renderOnboarding() having stored a profile already; dereferencing an
             // empty optional would be undefined.
             profiles.stored->notificationsEnabled = true;
             // Minutes counted from midnight: 1350 = 22 * 60 + 30, which is 22:30.
             profiles.stored->nightlyReminderMinuteOfDay = 1350;
             // The machine has already loaded the profile once by now. Starting it again makes it
             // read the values changed above, as the repository sends no change notices.
             bloc.add(OnboardingStarted{u"gallery"_s});
             waitIdle(bloc);
         }},
        {u"onboarding_complete_settings"_s, OnboardingStep::notifications,
         [](GalleryOnboardingProfiles &, OnboardingBloc &bloc) {
             // Submits the step instead of editing the stored profile, so the machine itself
             // decides which step follows and the page is chosen from that.
             bloc.add(OnboardingNotificationsSubmitted{true, 480, 1260});
             waitIdle(bloc);
         }},
    };
}

QPixmap renderOnboarding(const OnboardingScene &scene, int width)
{
    gallery::PictureWindow window(width);

    auto profiles = std::make_shared<GalleryOnboardingProfiles>();
    OnboardingProfile profile;
    profile.id = u"gallery-profile"_s;
    profile.userId = u"gallery"_s;
    profile.currentStep = scene.step;
    // Has to be in place before the start event, because the load returns whatever is stored at
    // that moment.
    profiles->stored = profile;
    auto permissions = std::make_shared<PermissionService>(std::make_shared<RefusingPermissionPlatform>());
    OnboardingBloc::Dependencies d;
    d.getOnboardingStatus = std::make_shared<GetOnboardingStatus>(profiles);
    d.saveOnboardingProfile = std::make_shared<SaveOnboardingProfile>(profiles);
    d.notificationPermission = std::make_shared<NotificationPermission>(permissions);
    d.permissionService = permissions;
    auto bloc = std::make_shared<OnboardingBloc>(std::move(d));
    bloc->add(OnboardingStarted{u"gallery"_s});
    waitIdle(*bloc);
    // Calling an empty std::function throws std::bad_function_call, and some scenes have no
    // prepare.
    if (scene.prepare)
        scene.prepare(*profiles, *bloc);
    // The step in the machine's state wins over the scene's. A scene that begins at notifications
    // and is moved on to completed gets OnboardingCompletePage; the scene's own step is used only
    // when the state holds no profile.
    const OnboardingStep shownStep = bloc->state().profile ? bloc->state().profile->currentStep : scene.step;
    QWidget *page = nullptr;
    switch (shownStep) {
    case OnboardingStep::welcome:
        page = new WelcomePage(bloc);
        break;
    case OnboardingStep::energy:
        page = new EnergySetupPage(bloc);
        break;
    case OnboardingStep::notifications:
        page = new NotificationSetupPage(bloc);
        break;
    case OnboardingStep::completed:
        page = new OnboardingCompletePage(bloc);
        break;
    }
    window.show(page);
    QPixmap picture = window.grab();
    // The picture is taken first, then the window is closed, and the machine last, so the page
    // isn't shown over a closed machine. The final turn of the loop runs what closing has queued.
    window.close();
    bloc->close();
    QApplication::processEvents();
    return picture;
}

struct SettingsScene {
    QString name;
    bool signedIn;
    // Passed on as isShellDestination; false gives the page as it looks when pushed on top of
    // another.
    bool embedded;
};

QList<SettingsScene> settingsScenes()
{
    return {
        {u"settings_guest"_s, false, true}, {u"settings_signed_in"_s, true, true}, {u"settings_pushed"_s, true, false}};
}

QPixmap renderSettings(const SettingsScene &scene, int width)
{
    gallery::PictureWindow window(width);

    auto repository = std::make_shared<InMemorySettingsRepository>();
    SettingsBloc::Dependencies d;
    d.getSettings = std::make_shared<GetSettings>(repository);
    d.repository = repository;
    auto bloc = std::make_shared<SettingsBloc>(d);
    SettingsPageInputs inputs;
    inputs.isShellDestination = scene.embedded;
    inputs.onSection = [](const QString &) {};
    // A guest is shown by leaving the identity function unset, not by returning an empty identity.
    if (scene.signedIn) {
        inputs.context.session.identity = [] {
            SessionIdentity identity;
            identity.userId = u"u1"_s;
            identity.firstName = u"سارا"_s;
            identity.lastName = u"رضایی"_s;
            identity.email = u"sara.rezaei@example.com"_s;
            return identity;
        };
    }
    auto *page = new SettingsPage(inputs, bloc, {});
    window.show(page);
    // No start event is added in this function, unlike in loadedSettings(). The wait comes after
    // the page is shown so that it covers any events the page has added to the machine.
    const QDeadlineTimer deadline(5000);
    while (bloc->pendingEvents() > 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QPixmap picture = window.grab();
    window.close();
    bloc->close();
    QApplication::processEvents();
    return picture;
}

// Preferences in memory.
class GalleryPreferences final : public PreferencesPort {
public:
    // The map is keyed by Value, so the text key is wrapped in each method.
    Value read(const QString &key) override { return _values.value(Value(key)); }
    void write(const QString &key, const Value &value) override { _values.insert(Value(key), value); }
    // Merges into what is there: keys that aren't among the entries keep their values.
    void writeAll(const ValueMap &entries) override
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            _values.insert(it->key, it->value);
    }
    void remove(const QString &key) override { _values.remove(Value(key)); }

private:
    ValueMap _values;
};

// A destination page over its own in-memory services; `done` ends them after the picture.
struct DestinationScene {
    QString name;
    // Called once per picture with an empty `done`. A scene that owns a machine fills it in; one
    // with nothing to end leaves it empty.
    std::function<QWidget *(std::function<void()> &done)> build;
};

// A settings machine over a record in memory, loaded.
std::shared_ptr<SettingsBloc> loadedSettings(AppSettings settings = {})
{
    // Without an argument the record holds the default settings. The caller owns the closing of
    // the returned machine and does it through its scene's `done`.
    auto repository = std::make_shared<InMemorySettingsRepository>(settings);
    SettingsBloc::Dependencies d;
    d.getSettings = std::make_shared<GetSettings>(repository);
    d.repository = repository;
    auto bloc = std::make_shared<SettingsBloc>(d);
    bloc->add(SettingsStarted{});
    // Waits here so that the page is built over loaded settings and needs no wait of its own
    // before the picture.
    waitIdle(*bloc);
    return bloc;
}

// A sync engine that stays where it is put.
class StillSyncProgress final : public SyncProgressSource {
public:
    SyncProgress progress;
    // Exists because changes() must return a reference to something that lives as long as the
    // source. Nothing is sent on it, so the page keeps the progress it reads at the start.
    Broadcast<SyncProgress> stream{BroadcastDelivery::sync};
    SyncProgress currentProgress() const override { return progress; }
    bool isPaused() const override { return false; }
    Broadcast<SyncProgress> &changes() override { return stream; }
};

// A fixed list of conflicts.
class StillConflicts final : public SyncConflictStore {
public:
    QList<StoredSyncConflict> conflicts;
    // Saving and removing do nothing, so resolving a conflict wouldn't shorten the list.
    void save(const StoredSyncConflict &) override {}
    void remove(const QString &, const QString &) override {}
    QList<StoredSyncConflict> all() const override { return conflicts; }
    Subscription watch(Listener listener) override
    {
        // The listener is called once, before watch() returns, with the list as it is then. The
        // empty subscription brings no later calls, so the conflicts must be filled in before the
        // page is built.
        listener(conflicts);
        return {};
    }
};

// An account machine that stays where it is put.
class StillAccount final : public Cubit<AccountState> {
public:
    StillAccount() : Cubit<AccountState>(AccountState{}) {}
    // Gives scene code a way to put the machine in a state directly, with no account service
    // behind it.
    void set(AccountState state) { emitState(std::move(state)); }
};

// The page is made over an empty account state and the filled one is set afterwards, so what the
// picture shows has come through a change of state.
QWidget *profileScene(std::function<void()> &done, bool withCode)
{
    auto account = std::make_shared<StillAccount>();
    auto *page = new ProfileSettingsPage(account, [](AccountEvent) {}, nullptr, {});
    AccountState state;
    state.status = AccountStatusView::ready;
    User user;
    user.id = u"u1"_s;
    user.email = u"sara.ahmadi@example.com"_s;
    user.displayName = u"سارا احمدی"_s;
    user.phone = u"09121234567"_s;
    state.user = user;
    state.authMethods = AccountAuthMethods{{LinkedAuthProvider::phone}};
    AccountSession current;
    current.id = u"s1"_s;
    current.isCurrent = true;
    current.deviceName = u"لپ‌تاپ خانه"_s;
    current.createdAt = DateTime::utc(2024, 3, 18, 8, 0);
    // Copied from the current session, so it shares the creation time. Only the id, the current
    // mark, the device name and the last use are then changed.
    AccountSession other = current;
    other.id = u"s2"_s;
    other.isCurrent = false;
    other.deviceName = u"Pixel 8"_s;
    other.lastUsedAt = DateTime::utc(2024, 3, 20, 9, 30);
    state.sessions = {current, other};
    // Adds a pending e-mail challenge to the same account, which is the only difference between
    // the two profile scenes.
    if (withCode) {
        auto challenge = std::make_shared<OtpChallenge>();
        challenge->challengeId = u"c1"_s;
        challenge->expiresIn = 300;
        state.pendingChallenge = challenge;
        state.verificationKind = AccountVerificationKind::email;
    }
    account->set(state);
    // The captured pointer keeps the machine alive after this function returns, until it is closed
    // once the picture is taken.
    done = [account] { account->close(); };
    return page;
}

// Slides count from zero, so the scene named intro_1 passes 0 and intro_4 passes 3.
QWidget *introScene(int slide)
{
    auto *page = new ProductIntroPage([]() -> QCoro::Task<void> { co_return; });
    page->jumpTo(slide);
    return page;
}

QList<DestinationScene> destinationScenes()
{
    return {
        {u"profile"_s, [](std::function<void()> &done) { return profileScene(done, false); }},
        {u"profile_code"_s, [](std::function<void()> &done) { return profileScene(done, true); }},
        {u"intro_1"_s, [](std::function<void()> &) { return introScene(0); }},
        {u"intro_2"_s, [](std::function<void()> &) { return introScene(1); }},
        {u"intro_3"_s, [](std::function<void()> &) { return introScene(2); }},
        {u"intro_4"_s, [](std::function<void()> &) { return introScene(3); }},
        {u"help_center"_s,
         [](std::function<void()> &) -> QWidget * {
             return new HelpCenterPage(new AppGuideController(u"gallery"_s), true);
         }},
        {u"backup_syncing_conflicts"_s,
         [](std::function<void()> &done) -> QWidget * {
             AppSettings settings;
             settings.autoBackupEnabled = true;
             auto bloc = loadedSettings(settings);
             auto progress = std::make_shared<StillSyncProgress>();
             progress->progress.status = SyncStatus::syncing;
             auto conflicts = std::make_shared<StillConflicts>();
             // Gives three conflicts that differ only in their id, which also serves as the entity
             // id.
             for (const QString &id : {u"a"_s, u"b"_s, u"c"_s}) {
                 StoredSyncConflict conflict;
                 conflict.id = conflict.entityId = id;
                 conflict.entityType = u"task"_s;
                 conflicts->conflicts << conflict;
             }
             BackupSettingsPage::Sync sync;
             sync.progress = progress;
             sync.conflicts = conflicts;
             // The progress source and the conflict list are captured only to keep them alive as
             // long as the machine; closing applies to the machine alone.
             done = [bloc, progress, conflicts] { bloc->close(); };
             return new BackupSettingsPage(bloc, sync, nullptr);
         }},
        {u"backup_waiting"_s,
         [](std::function<void()> &done) -> QWidget * {
             auto bloc = loadedSettings();
             auto progress = std::make_shared<StillSyncProgress>();
             progress->progress.status = SyncStatus::waiting;
             auto conflicts = std::make_shared<StillConflicts>();
             BackupSettingsPage::Sync sync;
             sync.progress = progress;
             sync.conflicts = conflicts;
             done = [bloc, progress, conflicts] { bloc->close(); };
             return new BackupSettingsPage(bloc, sync, nullptr);
         }},
        {u"privacy"_s,
         [](std::function<void()> &done) -> QWidget * {
             AppSettings settings;
             settings.privacyPreferences.privacyModeEnabled = true;
             auto bloc = loadedSettings(settings);
             done = [bloc] { bloc->close(); };
             return new PrivacySettingsPage(bloc);
         }},
        {u"api"_s,
         [](std::function<void()> &done) -> QWidget * {
             auto bloc = loadedSettings();
             done = [bloc] { bloc->close(); };
             return new ApiSettingsPage(bloc);
         }},
        {u"calendar"_s, [](std::function<void()> &) -> QWidget * { return new CalendarSettingsPage([] {}); }},
        {u"theme_dark_ocean"_s,
         [](std::function<void()> &done) -> QWidget * {
             // Each picture gets its own empty preferences, so the mode and palette chosen here
             // aren't stored where another scene would read them.
             auto cubit = std::make_shared<ThemeCubit>(
                 std::make_shared<ThemePreferences>(std::make_shared<GalleryPreferences>()));
             cubit->setMode(ThemeMode::dark);
             cubit->setDarkPalette(AppPalette::oceanMist);
             done = [cubit] { cubit->close(); };
             return new ThemeSettingsPage(cubit);
         }},
        {u"notifications_refused"_s,
         [](std::function<void()> &done) -> QWidget * {
             auto repository = std::make_shared<InMemorySettingsRepository>();
             SettingsBloc::Dependencies d;
             d.getSettings = std::make_shared<GetSettings>(repository);
             d.repository = repository;
             auto bloc = std::make_shared<SettingsBloc>(d);
             bloc->add(SettingsStarted{});
             waitIdle(*bloc);
             auto permission = std::make_shared<NotificationPermission>(
                 std::make_shared<PermissionService>(std::make_shared<RefusingPermissionPlatform>()));
             NotificationSettingsPage::Services services;
             // Returns the same object on every call, so the page keeps asking one permission
             // service, whose platform always answers with a permanent refusal.
             services.permission = [permission] { return permission; };
             done = [bloc] { bloc->close(); };
             return new NotificationSettingsPage(bloc, services);
         }},
    };
}

QPixmap renderDestination(const DestinationScene &scene, int width)
{
    gallery::PictureWindow window(width);
    std::function<void()> done;
    QWidget *page = scene.build(done);
    window.show(page);
    QPixmap picture = window.grab();
    window.close();
    // Run after the window has closed, so the page isn't on show while its machine is being ended.
    // Scenes such as the intro slides leave it empty, hence the check.
    if (done)
        done();
    QApplication::processEvents();
    return picture;
}

QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    OverlayHost *host = window.host();

    GalleryFeatures features;
    features.features = galleryFeatures();
    // The deleter does nothing because the repository is a local variable, which lets the scene
    // change its switches directly. The pointer doesn't keep it alive, so work that uses the
    // repository has to end before this function returns.
    auto repository = std::shared_ptr<GalleryFeatures>(&features, [](GalleryFeatures *) {});
    auto bloc = std::make_shared<FeatureManagerBloc>(repository, nullptr);
    // The quick-add scenes return null here, having already put their content in the host.
    window.show(scene.build(host, features, bloc));
    QPixmap picture = window.grab();
    window.close();
    // Held saves are released and the loop is turned while the repository still exists, so the
    // waiting coroutine can finish. Closing the machine first would leave its toggle event still
    // waiting on the save.
    features.release();
    QApplication::processEvents();
    bloc->close();
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"settings_gallery"_s, [] {
        // Building this list draws nothing. Each entry pairs a name with a function that sets up a
        // fresh window, machine and data every time it is called with a width.
        QList<gallery::Picture> pictures;
        // The scene is captured by value because the list returned by scenes() is gone once the
        // loop ends, while the closures are called later. The same holds for the three loops
        // below.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        for (const OnboardingScene &scene : onboardingScenes())
            pictures.append({scene.name, [scene](int width) { return renderOnboarding(scene, width); }});
        for (const SettingsScene &scene : settingsScenes())
            pictures.append({scene.name, [scene](int width) { return renderSettings(scene, width); }});
        for (const DestinationScene &scene : destinationScenes())
            pictures.append({scene.name, [scene](int width) { return renderDestination(scene, width); }});
        return pictures;
    });
}
