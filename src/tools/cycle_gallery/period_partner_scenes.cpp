// The cycle-sharing pages in the gallery, over answers made up here.
#include "period_partner_scenes.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_sharing_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_support_center_page.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Picks which canned answers GallerySharing gives. `full` has two connections and a snapshot,
// `paused` and `failed` have one connection and a snapshot request that throws, and `none` has an
// empty list.
enum class GallerySnapshot { full, paused, failed, none };

// The viewer's side of the sharing, with fixed answers. The methods await nothing, so a task is
// already finished, with a value or an exception, when the caller gets it and the page needs no
// server or waiting time to reach its state.
class GallerySharing final : public PeriodPartnerRepository {
public:
    explicit GallerySharing(GallerySnapshot kind) : _kind(kind) {}

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        QList<PeriodPartnerConnection> list;
        if (_kind == GallerySnapshot::none)
            co_return list;
        // Both branches are wrapped in std::optional so that the conditional has one type.
        // `failed` falls into the active branch, which makes it look like a working connection
        // until its snapshot is asked for.
        const auto status = _kind == GallerySnapshot::paused ? std::optional(PeriodPartnerSpaceStatus::paused)
                                                             : std::optional(PeriodPartnerSpaceStatus::active);
        // The space id s1 is the same one that GallerySpace hands out, so the connection and the
        // current space agree. Change them together.
        list.append({.id = u"v1"_s,
                     .role = PeriodPartnerRole::viewer,
                     .partnerSpaceId = u"s1"_s,
                     .partnerSpaceLinked = true,
                     .partnerSpaceStatus = status,
                     .counterpartyDisplayName = u"سارا"_s});
        // The second connection leaves the space fields at their defaults, so the full scene mixes
        // one connection tied to a space with one that has none.
        if (_kind == GallerySnapshot::full)
            list.append({.id = u"v2"_s, .role = PeriodPartnerRole::viewer, .counterpartyDisplayName = u"مریم"_s});
        co_return list;
    }
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString id) override
    {
        // This also covers `paused` and `none`, not just `failed`. Because the method is a
        // coroutine, the exception is kept in the task and comes out where the page awaits it, not
        // at the call itself.
        if (_kind != GallerySnapshot::full)
            throw AppException(u"ارتباط با سرور برقرار نشد."_s, u"network"_s);
        // The same instant as GalleryPartnerClock::now(), so against the page's clock the snapshot
        // is zero minutes old. Moving one without the other would give it an age.
        PeriodPartnerSnapshot snapshot{.connectionId = id, .generatedAt = DateTime::local(2025, 6, 15, 10, 0)};
        snapshot.today = {.currentPhase = u"menstrual"_s, .periodActive = true, .cycleDay = 3};
        // The values are given by position, so their order must follow the struct's fields. 10
        // July is 28 days after the June start on the 12th, and the next two dates lie two days
        // before and two days after it.
        snapshot.prediction =
            PeriodPartnerPrediction{QDate(2025, 7, 10), QDate(2025, 7, 8), QDate(2025, 7, 12), u"high"_s};
        // Six periods, oldest first, starting on the 12th and ending on the 17th of their month.
        // June has no end date because the pictured day is 15 June and periodActive is set: that
        // period is still running.
        for (int month = 1; month <= 6; ++month)
            snapshot.calendar.append(
                {.startDate = QDate(2025, month, 12),
                 .periodEndDate = month == 6 ? std::nullopt : std::optional(QDate(2025, month, 17))});
        // Seven days, 9 to 15 June, ending on the day of the fixed clock. The odd days 9, 11, 13
        // and 15 get mood tags, while 10, 12 and 14 are listed without any, so days with and
        // without entries alternate.
        for (int day = 9; day <= 15; ++day) {
            PeriodPartnerDailyInsight insight{.date = QDate(2025, 6, day)};
            if (day % 2)
                insight.moodTags = QStringList{u"calm"_s, u"sensitive"_s};
            // Just the last day carries symptoms and pain. It is odd too, so 15 June is the one
            // day that has moods, symptoms and pain together.
            if (day == 15) {
                insight.symptoms = QList<PeriodPartnerSymptom>{{u"fatigue"_s}, {u"headache"_s}};
                insight.pain = QList<PeriodPartnerPain>{{u"lowerAbdomen"_s, u"moderate"_s}};
            }
            snapshot.dailyInsights.append(insight);
        }
        co_return snapshot;
    }
    // The writing calls from here on succeed without changing anything: a connection that was
    // revoked is still in the next listConnections(), and the calls that return a connection give
    // a default one.
    QCoro::Task<void> revokeConnection(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString) override { co_return PeriodPartnerConnection{}; }
    QCoro::Task<void> revokeInvite(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString, PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }

private:
    // Set once by the constructor, so asking again gives the same answer.
    GallerySnapshot _kind;
};

// Picks the owner's list in GalleryOwnerSharing: `activation` is empty, `linked` has one share
// tied to a space, and `legacy` has two shares without a space.
enum class GalleryOwner { activation, linked, legacy };

// The owner's shares, answered at once.
class GalleryOwnerSharing final : public PeriodPartnerRepository {
public:
    explicit GalleryOwnerSharing(GalleryOwner kind) : _kind(kind) {}

    // `activation` matches neither condition below and so returns the empty list, the state of an
    // owner who shares with nobody yet.
    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override
    {
        QList<PeriodPartnerConnection> list;
        // The six permissions are set by position, the first three on and the last three off.
        // Reordering the fields of the struct would change what this scene shows without a compile
        // error.
        if (_kind == GalleryOwner::linked)
            list.append({.id = u"o1"_s,
                         .role = PeriodPartnerRole::owner,
                         .partnerSpaceId = u"s1"_s,
                         .partnerSpaceLinked = true,
                         .counterpartyDisplayName = u"علی"_s,
                         .permissions = {true, true, true, false, false, false}});
        if (_kind == GalleryOwner::legacy) {
            list.append({.id = u"o2"_s, .role = PeriodPartnerRole::owner, .counterpartyDisplayName = u"رضا"_s});
            // No display name on purpose of the scene: next to the named share above, it shows how
            // the page lists a counterparty without one.
            list.append({.id = u"o3"_s, .role = PeriodPartnerRole::owner});
        }
        co_return list;
    }
    // The owner's scenes carry no cycle data, so this gives a default snapshot where
    // GallerySharing would fill one or throw.
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString) override { co_return PeriodPartnerSnapshot{}; }
    QCoro::Task<void> revokeConnection(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString) override { co_return PeriodPartnerConnection{}; }
    QCoro::Task<void> revokeInvite(QString) override { co_return; }
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString, PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions) override
    {
        co_return PeriodPartnerConnection{};
    }

private:
    GalleryOwner _kind;
};

// Answers whether the user has a partner space at the moment. The flag decides between one fixed
// space and std::nullopt, which stands for having none.
class GallerySpace final : public PartnerRepository {
public:
    explicit GallerySpace(bool present) : _present(present) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        if (!_present)
            co_return std::nullopt;
        co_return PartnerSpace{.id = u"s1"_s, .partnerDisplayName = u"سارا"_s};
    }

private:
    bool _present;
};

// No invite is waiting: reading gives std::nullopt for whatever key is passed, so the pages open
// without one, and clearing has nothing to do.
class GalleryInvites final : public PeriodPartnerInviteStore {
public:
    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> clear(QString) override { co_return; }
};

// Holds the pages at 10:00 local time on 15 June 2025, the day the made-up data leads up to. The
// UTC time is derived from the local one, so both name the same instant in whatever time zone the
// machine runs.
class GalleryPartnerClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 10, 0); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Makes a page without a parent, which the caller has to own. The services are created anew for
// this page and shared with no other, so scenes can be built in any order. The callbacks are empty
// because nobody presses the buttons in a picture.
QWidget *partnerPage(GallerySnapshot kind, bool space)
{
    return new PeriodPartnerPage(
        PeriodPartnerPageInputs{.userId = u"gallery-user"_s, .onChangeExperience = [] {}, .onOpenPartnerSpace = [] {}},
        PeriodPartnerPageServices{std::make_shared<GallerySharing>(kind), std::make_shared<GallerySpace>(space),
                                  std::make_shared<GalleryInvites>(), std::make_shared<GalleryPartnerClock>()});
}

QWidget *sharingPage(GalleryOwner kind, bool space, bool details)
{
    auto *page = new PeriodPartnerSharingPage(
        u"gallery-user"_s,
        PeriodPartnerPageServices{std::make_shared<GalleryOwnerSharing>(kind), std::make_shared<GallerySpace>(space),
                                  std::make_shared<GalleryInvites>(), std::make_shared<GalleryPartnerClock>()},
        [] {});
    // The level is chosen on the finished page, as a user would do it, since the constructor takes
    // no starting level here.
    if (details)
        page->chooseLevel(PeriodSharingLevel::selectedDetails);
    return page;
}

// Two chosen preferences and a text of the user's own, so both kinds of entry are in the picture.
// Writes are dropped, and a later read gives these values again.
class GallerySupportPreferences final : public PeriodPartnerSupportPreferenceStore {
public:
    QCoro::Task<PeriodPartnerSupportPreferences> read(QString) override
    {
        co_return PeriodPartnerSupportPreferences{
            .selected = {PeriodPartnerSupportPreference::listenOnly, PeriodPartnerSupportPreference::lighterPlans},
            .customText = u"وقتی درد دارم، یک لیوان چای داغ"_s};
    }
    QCoro::Task<void> write(QString, PeriodPartnerSupportPreferences) override { co_return; }
};

// Only the statuses are asked for.
class GalleryStatuses final : public PartnerSharedLifeRepository {
public:
    explicit GalleryStatuses(bool active) : _active(active) {}

// Makes an override that fails loudly if a page ever calls it. The co_return after the throw is
// not reached, but it makes the function a coroutine, so the error arrives through the task. The
// commas in a parameter list are shielded by its parentheses; a type with a comma outside
// parentheses would be split into two macro arguments.
#define GALLERY_UNUSED(type, call)                                                                                     \
    type call override                                                                                                 \
    {                                                                                                                  \
        throw std::logic_error("not used");                                                                            \
        co_return {};                                                                                                  \
    }
    GALLERY_UNUSED(QCoro::Task<QList<PartnerSharedTask>>, getTasks())
    GALLERY_UNUSED(QCoro::Task<PartnerSharedTask>,
                   createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>, QString))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedTask>, updateTask(PartnerSharedTask, PartnerSharedTaskAssignment, QString,
                                                              std::optional<DateTime>, QString))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedTask>, acceptTask(PartnerSharedTask))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedTask>, declineTask(PartnerSharedTask))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedTask>, completeTask(PartnerSharedTask))
    GALLERY_UNUSED(QCoro::Task<QList<PartnerSharedHabit>>, getHabits())
    GALLERY_UNUSED(QCoro::Task<PartnerSharedHabit>, createHabit(QString, QString, PartnerSharedHabitMode, QList<int>))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedHabit>,
                   updateHabit(PartnerSharedHabit, QString, QString, PartnerSharedHabitMode, QList<int>))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedHabit>, toggleHabitDay(PartnerSharedHabit, DateTime))
    GALLERY_UNUSED(QCoro::Task<QList<PartnerSharedEvent>>, getEvents(DateTime, DateTime))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedEvent>,
                   createEvent(QString, QString, DateTime, DateTime, bool, std::optional<QString>))
    GALLERY_UNUSED(QCoro::Task<PartnerSharedEvent>,
                   updateEvent(PartnerSharedEvent, QString, QString, DateTime, DateTime, bool, std::optional<QString>))
#undef GALLERY_UNUSED
    QCoro::Task<void> deleteTask(PartnerSharedTask) override
    {
        // Written out by hand because the macro's `co_return {}` needs a task that carries a
        // value. Unlike the calls above, the three deletions finish quietly instead of throwing.
        co_return;
    }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override
    {
        co_return;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override
    {
        co_return;
    }

    // Gives one status of the user's own, or an empty list when the flag is off.
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override
    {
        QList<PartnerSharedStatus> statuses;
        // The times fit around the fixed clock at 10:00: updated 55 minutes earlier, at 9:05, and
        // running out at 21:05, so the status is still current. A later clock could let it expire.
        if (_active)
            statuses.append(
                {.id = u"st1"_s,
                 .kind = PartnerSharedStatusKind::wantTalk,
                 .note = u"امروز بیشتر از راه‌حل، شنیده‌شدن می‌خوام."_s,
                 .isMine = true,
                 .expiresAt = DateTime::local(2025, 6, 15, 21, 5),
                 .updatedAt = DateTime::local(2025, 6, 15, 9, 5)});
        co_return statuses;
    }

private:
    bool _active;
};

// One flag drives both the space and the statuses, so the scene without a space has no shared
// status either.
QWidget *supportCenter(bool space)
{
    return new PeriodPartnerSupportCenterPage(
        u"gallery-user"_s, PeriodPartnerSupportServices{
                               std::make_shared<GallerySupportPreferences>(), std::make_shared<GallerySpace>(space),
                               std::make_shared<GalleryStatuses>(space), std::make_shared<GalleryPartnerClock>()});
}

} // namespace

// The functions build their page when called, not when the list is made, so listing the scenes
// costs no widgets and calling one twice gives two separate pages.
QList<std::pair<QString, std::function<QWidget *()>>> periodPartnerGalleryScenes()
{
    // The arguments pair the answers on purpose. `partner-failed-snapshot` lists a connection and
    // then fails to load it, the two connect scenes differ just in having a space, and the
    // `sharing-no-space` scene has the same two shares as `sharing-legacy` but no space to move
    // them to.
    return {
        {u"partner-full"_s, [] { return partnerPage(GallerySnapshot::full, true); }},
        {u"partner-paused"_s, [] { return partnerPage(GallerySnapshot::paused, true); }},
        {u"partner-failed-snapshot"_s, [] { return partnerPage(GallerySnapshot::failed, true); }},
        {u"partner-connect-space"_s, [] { return partnerPage(GallerySnapshot::none, true); }},
        {u"partner-connect-none"_s, [] { return partnerPage(GallerySnapshot::none, false); }},
        {u"sharing-no-space"_s, [] { return sharingPage(GalleryOwner::legacy, false, false); }},
        {u"sharing-activation"_s, [] { return sharingPage(GalleryOwner::activation, true, true); }},
        {u"sharing-linked"_s, [] { return sharingPage(GalleryOwner::linked, true, false); }},
        {u"sharing-legacy"_s, [] { return sharingPage(GalleryOwner::legacy, true, false); }},
        {u"support-center"_s, [] { return supportCenter(true); }},
        {u"support-center-no-space"_s, [] { return supportCenter(false); }},
    };
}

} // namespace vevuvi
