/*
 * Makes a goals partner cubit that is already loaded, without a server or a database. The
 * repositories here share one data object: reads answer from it or with empty values, and writes
 * change nothing in it. The data is filled first, then the cubit is built over the repositories,
 * its load is started, and the event loop is turned a few times so that the result is in its state
 * before it is handed out.
 */
#include "tools/goals_gallery/goal_partner_scenes.h"

#include "core/shared/spawn.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {
namespace {

// Held by shared pointer in each repository, so it lives as long as the cubit's repositories do.
// The space has a value from the start, which means that a partner is connected.
struct PartnerData {
    std::optional<PartnerSpace> space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"مریم"_s};
    QList<PartnerSharedGoal> shared;
    QList<PartnerShareItem> feed;
    // One's own goals on the sharing list.
    QList<PartnerShareItem> items;
};

class GalleryPartners final : public PartnerRepository {
public:
    explicit GalleryPartners(std::shared_ptr<PartnerData> d) : _d(std::move(d)) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        // The caller gets its own copy and cannot change the shared data through it.
        std::optional<PartnerSpace> copy = _d->space;
        co_return copy;
    }

private:
    std::shared_ptr<PartnerData> _d;
};

// Only the goals are answered; the rest of the shared life is empty.
class GallerySharedLife final : public PartnerSharedLifeRepository {
public:
    explicit GallerySharedLife(std::shared_ptr<PartnerData> d) : _d(std::move(d)) {}
    // None of the coroutines in this class awaits anything, and a QCoro::Task starts at once, so
    // each is finished when the call returns.
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return QList<PartnerSharedTask>{}; }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        // The arguments are dropped and an empty task comes back; getTasks() stays empty
        // afterwards.
        co_return PartnerSharedTask{};
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask t, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        co_return t;
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask t) override { co_return t; }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask t) override { co_return t; }
    // The task comes back just as it was given, so its completion state does not change.
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask t) override { co_return t; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return QList<PartnerSharedHabit>{}; }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        co_return PartnerSharedHabit{};
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit h, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        co_return h;
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit h, DateTime) override { co_return h; }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { co_return; }
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        // The date range is ignored, as there are no events in any range.
        co_return QList<PartnerSharedEvent>{};
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return PartnerSharedEvent{};
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent e, QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        co_return e;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override { co_return; }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override
    {
        QList<PartnerSharedGoal> copy = _d->shared;
        co_return copy;
    }

private:
    std::shared_ptr<PartnerData> _d;
};

// The text and the flag passed to the two list methods are ignored, so each call gives the whole
// list. A decision is dropped as well: getItems() answers the same before and after
// setItemDecision().
class GallerySharing final : public PartnerSharingRepository {
public:
    explicit GallerySharing(std::shared_ptr<PartnerData> d) : _d(std::move(d)) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return PartnerSharingOverview{}; }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override
    {
        QList<PartnerShareItem> copy = _d->items;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        QList<PartnerShareItem> copy = _d->feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

private:
    std::shared_ptr<PartnerData> _d;
};

// Drops both callbacks and returns an empty subscription, so the cubit is never told of a change
// and keeps what its own loads brought.
class NoInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange, OnError) override { return {}; }
};

// Starts with the item shared. It also builds one's own items, with an empty projection, and a
// caller who wants an unshared item clears effectiveShared afterwards.
PartnerShareItem theirs(const QString &id, ValueMap projection, DateTime updated)
{
    return PartnerShareItem{.featureId = u"goals"_s,
                            .featureLabel = u"هدف‌ها"_s,
                            .recordId = id,
                            .projection = std::move(projection),
                            .updatedAt = updated,
                            .effectiveShared = true};
}

} // namespace

std::shared_ptr<GoalPartnerCubit> loadedGoalPartner()
{
    auto data = std::make_shared<PartnerData>();
    // The goals differ in what they carry: the first has a description and a due date, the second
    // has neither, and the third is completed with a description of blanks. The due date is stored
    // in UTC: midnight of 20 August in Tehran is 20:30 on 19 August, so the day is right only
    // after going back to local time. The list is not in order of update: 14, 10 and 12 June.
    data->shared = {
        PartnerSharedGoal{.id = u"s1"_s,
                          .title = u"سفر تابستانی به شمال"_s,
                          .description =
                              u"پس‌انداز ماهانه و برنامه‌ریزی مسیر با هم"_s,
                          .dueAt = DateTime::local(2025, 8, 20).toUtc(),
                          .progress = 45,
                          .updatedAt = DateTime::local(2025, 6, 14, 20)},
        PartnerSharedGoal{.id = u"s2"_s,
                          .title = u"خواندن یک کتاب در ماه"_s,
                          .progress = 20,
                          .updatedAt = DateTime::local(2025, 6, 10, 9)},
        PartnerSharedGoal{.id = u"s3"_s,
                          .title = u"چیدمان تازه خانه"_s,
                          .description = u"   "_s,
                          .progress = 100,
                          .completed = true,
                          .updatedAt = DateTime::local(2025, 6, 12, 18)},
    };
    // Feed items carry their values in a map. The first has a progress with a fraction, 62.5, and
    // the second has no progress key at all.
    data->feed = {
        theirs(u"r1"_s, {{Value(u"title"_s), Value(u"دویدن ۱۰ کیلومتر"_s)}, {Value(u"progress"_s), Value(62.5)}},
               DateTime::local(2025, 6, 14, 8)),
        theirs(u"r2"_s, {{Value(u"title"_s), Value(u"یادگیری طراحی"_s)}}, DateTime::local(2025, 6, 9, 17)),
    };
    // The first seeded goal is shown to her, the second is not.
    data->items = {theirs(u"g1"_s, {}, DateTime::local(2025, 6, 14)),
                   theirs(u"g2"_s, {}, DateTime::local(2025, 6, 14))};
    // The ids g1 and g2 have to match the first two goals that main.cpp seeds, or the sharing
    // state belongs to no goal on the page.
    data->items[1].effectiveShared = false;
    auto cubit = std::make_shared<GoalPartnerCubit>(
        std::make_shared<GalleryPartners>(data), std::make_shared<GallerySharedLife>(data),
        std::make_shared<GallerySharing>(data), std::make_shared<NoInvalidations>(), nullptr);
    spawnBestEffort(cubit->load());
    // The load is started but not awaited here, so these rounds deliver the events it may still be
    // waiting for. The count is fixed, so a load that never ends cannot hang the gallery; a load
    // with more queued steps may need more rounds.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return cubit;
}

} // namespace vevuvi::gallery
