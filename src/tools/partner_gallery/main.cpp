// Renders the partner space: no space (with and without an invite), the accept sheet with a
// preview, paused by me and by the partner, the failure card, the dashboard empty and full, the
// settings, the sharing and feature pages, the bulk sheet, the sensitive confirmation and the
// received page, in the light and the dark theme at 390, 1100 and 1500 points. The clock stands
// at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     partner_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/dialogs/app_dialog.h"
#include "core/errors/network_exception.h"
#include "core/shared/broadcast.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/value.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/presentation/partner_sharing_cubit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/partner/ui/pages/partner_page.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Puts the partner pages in front of in-memory repositories that answer from one GalleryWorld, so
// each picture is set by a few fields. main lists the scenes; each has a function that makes a
// world, one that builds the page on Services, and sometimes a hook that opens a sheet or loads a
// feature. render makes new Services for every picture, shows the page, pumps events, runs the
// hook, pumps again and grabs. The repositories, the clock and the sample dates all count from
// this one moment, so relative times stay the same between runs.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return galleryNow().toUtc(); }
};

// What the gallery's server answers.
struct GalleryWorld {
    std::optional<PartnerSpace> space;
    std::optional<PartnerInvite> invite;
    QList<PartnerBlock> blocks;
    bool failing = false;
    bool full = false;
    PartnerSharingOverview overview;
    QList<PartnerShareItem> items;
};

class GalleryPartners final : public PartnerRepository {
public:
    explicit GalleryPartners(std::shared_ptr<GalleryWorld> world) : _w(std::move(world)) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        // Thrown inside a coroutine, so the exception reaches whoever awaits the task and not the
        // plain call.
        if (_w->failing)
            throw NetworkException(u"offline"_s, u"offline"_s, NetworkFailureKind::noConnection, 0, true);
        co_return _w->space;
    }
    QCoro::Task<QList<PartnerBlock>> listBlocks() override { co_return _w->blocks; }
    // The code is ignored: any invite previews as the same partner, which is why the accept sheet
    // scene needs nothing in its world.
    QCoro::Task<PartnerInvitePreview> previewInvite(QString) override { co_return PartnerInvitePreview{u"سارا"_s}; }

private:
    std::shared_ptr<GalleryWorld> _w;
};

class GalleryInvites final : public PartnerInviteStore {
public:
    explicit GalleryInvites(std::shared_ptr<GalleryWorld> world) : _w(std::move(world)) {}
    QCoro::Task<std::optional<PartnerInvite>> read(QString) override { co_return _w->invite; }
    // Writing and clearing are accepted and dropped, so read() keeps returning the invite the
    // scene was given.
    QCoro::Task<void> write(QString, PartnerInvite) override { co_return; }
    QCoro::Task<void> clear(QString) override { co_return; }

private:
    std::shared_ptr<GalleryWorld> _w;
};

class GalleryAvatars final : public PartnerAvatarSource {
public:
    QCoro::Task<PartnerAvatarBundle> load() override { co_return PartnerAvatarBundle{}; }
};

class GalleryInvalidations final : public PartnerInvalidationSource {
public:
    // The error callback is dropped. Delivery is synchronous: an event put on `stream` reaches its
    // listeners before the emitting call returns.
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// Takes a local day and hour of June 2025 and returns UTC. With the clock zone set to Tehran,
// at(16, 18) is 14:30 UTC on the 16th.
DateTime at(int day, int hour)
{
    return DateTime::local(2025, 6, day, hour, 0).toUtc();
}

PartnerShareItem shareItem(QString feature, QString label, QString id, QString title, ValueMap extra, int hoursAgo,
                           bool shared = true, PartnerShareDecision decision = PartnerShareDecision::inherit)
{
    PartnerShareItem item;
    item.featureId = std::move(feature);
    item.featureLabel = std::move(label);
    item.recordId = std::move(id);
    // The title travels inside the projection next to the feature's own values, so `extra` must
    // not bring a title of its own.
    extra.insert(Value(u"title"_s), Value(title));
    item.projection = std::move(extra);
    // Ages count back from the fixed clock at 10:00 on 15 June: 3 hours gives 07:00 the same day,
    // 26 hours gives 08:00 on the 14th.
    item.updatedAt = (galleryNow() - std::chrono::hours(hoursAgo)).toUtc();
    item.effectiveShared = shared;
    item.decision = decision;
    return item;
}

// Newest first, with two entries from the clock's day and two from the day before. The values vary
// in form too: a fraction, a whole number, and statuses in lower and upper case.
QList<PartnerShareItem> galleryFeed()
{
    return {shareItem(u"tasks"_s, u"کارها"_s, u"t1"_s, u"خرید بلیت سفر"_s,
                      ValueMap{{Value(u"status"_s), Value(u"open"_s)}}, 1),
            shareItem(u"goals"_s, u"هدف‌ها"_s, u"g1"_s, u"دویدن ۱۰ کیلومتر"_s,
                      ValueMap{{Value(u"progress"_s), Value(45.6)}}, 3),
            shareItem(u"tasks"_s, u"کارها"_s, u"t2"_s, u"تمدید بیمه ماشین"_s,
                      ValueMap{{Value(u"status"_s), Value(u"DONE"_s)}}, 20),
            shareItem(u"habits"_s, u"عادت‌ها"_s, u"h1"_s, u"مطالعه شبانه"_s,
                      ValueMap{{Value(u"percentage"_s), Value(80)}}, 26)};
}

class GallerySharedLife final : public NoPartnerSharedLifeRepository {
public:
    explicit GallerySharedLife(std::shared_ptr<GalleryWorld> world) : _w(std::move(world)) {}
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override
    {
        QList<PartnerSharedTask> tasks;
        // Without `full` the lists of shared tasks, habits, events and goals come back empty,
        // which gives the empty dashboard.
        if (!_w->full)
            co_return tasks;
        const QStringList titles{u"خرید هدیه تولد مامان"_s, u"برنامه سفر شمال"_s, u"تعمیر کولر"_s, u"رزرو رستوران"_s,
                                 u"پرداخت قبض‌ها"_s};
        for (int i = 0; i < titles.size(); ++i) {
            PartnerSharedTask t;
            t.id = u"st%1"_s.arg(i);
            t.title = titles[i];
            // Steps through the assignment values 0 to 3 and wraps, so the fifth task repeats the
            // first one's. The cast does not check the number, so the modulus has to fit the enum.
            t.assignment = PartnerSharedTaskAssignment(i % 4);
            // Just the first task is mine and still waiting for an answer; the others are
            // accepted.
            t.assignedToMe = i == 0;
            t.assignmentStatus =
                i == 0 ? PartnerSharedAssignmentStatus::pending : PartnerSharedAssignmentStatus::accepted;
            // Due dates run from 16 to 20 June at 18:00 local time, all after the gallery's clock.
            t.dueAt = at(16 + i, 18);
            t.createdAt = at(10, 9);
            t.updatedAt = at(14, 9);
            tasks.append(t);
        }
        co_return tasks;
    }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override
    {
        QList<PartnerSharedHabit> habits;
        if (_w->full) {
            PartnerSharedHabit h;
            h.id = u"h"_s;
            h.title = u"پیاده‌روی عصر"_s;
            // All seven days are listed so that the habit falls on the clock's day, whichever
            // weekday that is.
            h.daysOfWeek = {1, 2, 3, 4, 5, 6, 7};
            // The key comes from galleryNow(), the same moment the page's clock reports. A key for
            // another day would leave today without a completion entry.
            h.completionDays.insert(PartnerSharedHabit::dayKey(galleryNow()), {false, true});
            habits.append(h);
        }
        co_return habits;
    }
    // The requested range is ignored, so both events are returned whatever period the page asks
    // for.
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        QList<PartnerSharedEvent> events;
        if (_w->full) {
            events.append(PartnerSharedEvent{
                .id = u"e1"_s, .title = u"شام با خانواده"_s, .startsAt = at(15, 20), .endsAt = at(15, 22)});
            // An all-day event spans local midnight to the next local midnight, here the whole of
            // 21 June.
            events.append(PartnerSharedEvent{.id = u"e2"_s,
                                             .title = u"سالگرد ازدواج"_s,
                                             .startsAt = at(21, 0),
                                             .endsAt = at(22, 0),
                                             .isAllDay = true});
        }
        co_return events;
    }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override
    {
        QList<PartnerSharedGoal> goals;
        if (_w->full)
            goals.append(
                PartnerSharedGoal{.id = u"g"_s, .title = u"پس‌انداز برای خانه"_s, .progress = 130});
        co_return goals;
    }

private:
    std::shared_ptr<GalleryWorld> _w;
};

class GallerySharing final : public PartnerSharingRepository {
public:
    explicit GallerySharing(std::shared_ptr<GalleryWorld> world) : _w(std::move(world)) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return _w->overview; }
    // The feature id is ignored and the world's whole list is returned. The items in a world must
    // therefore belong to the feature its scene opens.
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return _w->items; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        co_return _w->full ? galleryFeed() : QList<PartnerShareItem>{};
    }
    // The decision is not stored, so a reload after a change returns the items as they were.
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }

private:
    std::shared_ptr<GalleryWorld> _w;
};

PartnerSharePolicy policy(QString id, QString label, PartnerShareMode mode, bool supportsAll, bool sensitive,
                          bool future = false)
{
    return PartnerSharePolicy{PartnerShareFeature{std::move(id), std::move(label), supportsAll, sensitive}, mode,
                              future, PartnerShareDetailLevel::standard};
}

// The policies cover the modes all, selected and off. The cycle feature is the one marked
// sensitive and the one that cannot be shared as a whole, so the feature scenes open it.
std::shared_ptr<GalleryWorld> sharingWorld()
{
    auto world = std::make_shared<GalleryWorld>();
    world->full = true;
    world->space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"سارا"_s};
    world->overview.policies = {policy(u"tasks"_s, u"کارها"_s, PartnerShareMode::all, true, false, true),
                                policy(u"habits"_s, u"عادت‌ها"_s, PartnerShareMode::selected, true, false),
                                policy(u"goals"_s, u"هدف‌ها"_s, PartnerShareMode::off, true, false),
                                policy(u"cycle"_s, u"پریود"_s, PartnerShareMode::selected, false, true)};
    // One item is private, one shared, and the third inherits its decision and is not shared. The
    // confirmation scene picks that third item by position, so keep the order.
    world->items = {
        shareItem(u"cycle"_s, u"پریود"_s, u"c1"_s, u"یادداشت روز اول"_s, {}, 2, false, PartnerShareDecision::private_),
        shareItem(u"cycle"_s, u"پریود"_s, u"c2"_s, u"علائم این هفته"_s, {}, 5, true, PartnerShareDecision::shared),
        shareItem(u"cycle"_s, u"پریود"_s, u"c3"_s, u"حال‌وهوای امروز"_s, {}, 8, false)};
    return world;
}

// `world` has to stay the first member: render fills it by position and leaves the rest to their
// initializers.
struct Services {
    std::shared_ptr<GalleryWorld> world;
    std::shared_ptr<TimerSource> timers = std::make_shared<QtTimerSource>();
    std::shared_ptr<ClockService> clock = std::make_shared<GalleryClock>();
    std::shared_ptr<GalleryInvalidations> invalidations = std::make_shared<GalleryInvalidations>();
};

// The four world-backed repositories get the same world, so the page sees one consistent state.
// The page is created without a parent.
PartnerPage *partnerPage(const Services &s)
{
    PartnerPage::Inputs in;
    in.userId = u"gallery-user"_s;
    in.repository = std::make_shared<GalleryPartners>(s.world);
    in.invites = std::make_shared<GalleryInvites>(s.world);
    in.sharedLife = std::make_shared<GallerySharedLife>(s.world);
    in.sharing = std::make_shared<GallerySharing>(s.world);
    in.avatars = std::make_shared<GalleryAvatars>();
    in.invalidations = s.invalidations;
    in.timers = s.timers;
    in.clock = s.clock;
    return new PartnerPage(std::move(in));
}

struct Scene {
    QString name;
    std::function<std::shared_ptr<GalleryWorld>()> world;
    // Builds the page; `after` runs once it has been shown and settled (opens a sheet).
    std::function<QWidget *(const Services &)> build;
    std::function<void(QWidget *)> after = {};
};

// The widths 1100 and 1500 get a height of 900, and 390 gets 844.
QPixmap render(const Scene &scene, int width)
{
    // Declared before the window, so it is destroyed after it and the page's timers and clock
    // outlive the page.
    Services services{scene.world()};
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QPixmap picture;
    {
        QWidget *content = scene.build(services);
        window.show(content);
        gallery::settle(window.host(), 20);
        if (scene.after) {
            scene.after(content);
            // The hook may have opened a sheet or started a load, so the page needs a second round
            // of turns before the grab.
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

// Every call starts from a new default world, so a change made for one picture cannot show up in
// the next.
std::shared_ptr<GalleryWorld> worldWith(std::function<void(GalleryWorld &)> change)
{
    auto world = std::make_shared<GalleryWorld>();
    change(*world);
    return world;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    const auto page = [](const Services &s) -> QWidget * { return partnerPage(s); };
    const PartnerSpace active{.id = u"space"_s, .partnerDisplayName = u"سارا"_s};
    // Building this list creates no widgets, just functions that will. That matters because no
    // QApplication has been made at this point, and a QWidget cannot exist without one.
    const QList<Scene> scenes{
        {u"no_space"_s, [] { return std::make_shared<GalleryWorld>(); }, page},
        {u"no_space_invite"_s,
         [] {
             return worldWith([](GalleryWorld &w) {
                 // The last field lies 40 hours after the fixed clock, at 02:00 local time on 17
                 // June, so it stays in the future on any day the gallery is run.
                 w.invite =
                     PartnerInvite{u"inv"_s, u"K7QM-2XRT-9BNA-4WPE"_s, (galleryNow() + std::chrono::hours(40)).toUtc()};
                 w.blocks = {PartnerBlock{u"b1"_s, u"مریم"_s}};
             });
         },
         page},
        {u"accept_sheet_preview"_s, [] { return std::make_shared<GalleryWorld>(); }, page,
         [](QWidget *content) {
             // The cast is unchecked and holds because this scene is built by `page`, which
             // returns a PartnerPage. Change the two together.
             auto *p = static_cast<PartnerPage *>(content);
             p->openAcceptSheet();
             // Gives the sheet a turn to appear before the preview is requested. The turns in
             // render after the hook then let the answer show.
             QApplication::processEvents();
             p->cubit()->previewInvite(u"K7QM-2XRT-9BNA-4WPE"_s);
         }},
        {u"paused_by_me"_s,
         [active] {
             return worldWith([active](GalleryWorld &w) {
                 // Copies the space into the world, so the changes below do not touch `active` or
                 // the other scenes.
                 w.space = active;
                 w.space->status = PartnerSpaceStatus::paused;
                 w.space->pausedByMe = true;
             });
         },
         page},
        {u"paused_by_partner"_s,
         [] {
             return worldWith([](GalleryWorld &w) {
                 // The name is three spaces: not empty, yet nothing to display. `pausedByMe` keeps
                 // its default, which sets this scene apart from the one before.
                 w.space = PartnerSpace{
                     .id = u"space"_s, .status = PartnerSpaceStatus::paused, .partnerDisplayName = u"   "_s};
             });
         },
         page},
        {u"failure"_s, [] { return worldWith([](GalleryWorld &w) { w.failing = true; }); }, page},
        {u"dashboard_empty"_s, [active] { return worldWith([active](GalleryWorld &w) { w.space = active; }); }, page},
        {u"dashboard_full"_s,
         [active] {
             return worldWith([active](GalleryWorld &w) {
                 w.space = active;
                 w.full = true;
             });
         },
         page},
        {u"settings"_s,
         [active] {
             return worldWith([active](GalleryWorld &w) {
                 w.space = active;
                 // A block without a name, unlike the one in the invite scene.
                 w.blocks = {PartnerBlock{u"b1"_s, std::nullopt}};
             });
         },
         [](const Services &s) -> QWidget * {
             // The page's own machine, loaded before the settings page reads it.
             auto *p = partnerPage(s);
             auto *settings = new PartnerSettingsPage(p->cubit(), [] {});
             // Makes the page a child of the settings page, so the cubit's owner lives as long as
             // the page reading it and is deleted with it.
             p->setParent(settings);
             // Needed after setParent: a child that was not explicitly hidden is shown together
             // with its parent and would cover the settings.
             p->hide();
             return settings;
         }},
        {u"sharing"_s, sharingWorld,
         [](const Services &s) -> QWidget * {
             return new PartnerSharingPage(std::make_shared<GallerySharing>(s.world), s.invalidations, s.timers);
         }},
        {u"feature"_s, sharingWorld,
         [](const Services &s) -> QWidget * {
             auto *settings =
                 new PartnerSharingPage(std::make_shared<GallerySharing>(s.world), s.invalidations, s.timers);
             // The feature page has no repository of its own here. It works on the sharing page's
             // cubit, so that page is kept as a hidden child.
             auto *feature = new PartnerFeatureSharingPage(u"cycle"_s, settings->cubit());
             settings->setParent(feature);
             settings->hide();
             return feature;
         },
         [](QWidget *content) {
             auto *feature = static_cast<PartnerFeatureSharingPage *>(content);
             // Finds the hidden page that the build function parented here. Without that setParent
             // the search would return null and the next line would dereference it.
             auto *settings = feature->findChild<PartnerSharingPage *>();
             settings->cubit()->openFeature(u"cycle"_s);
         }},
        {u"bulk_sheet"_s, sharingWorld,
         [](const Services &s) -> QWidget * {
             auto *settings =
                 new PartnerSharingPage(std::make_shared<GallerySharing>(s.world), s.invalidations, s.timers);
             auto *feature = new PartnerFeatureSharingPage(u"cycle"_s, settings->cubit());
             settings->setParent(feature);
             settings->hide();
             return feature;
         },
         [](QWidget *content) {
             auto *feature = static_cast<PartnerFeatureSharingPage *>(content);
             auto *settings = feature->findChild<PartnerSharingPage *>();
             settings->cubit()->openFeature(u"cycle"_s);
             // The items have to arrive before the bulk sheet opens, so the load gets two turns of
             // the event loop first.
             QApplication::processEvents();
             QApplication::processEvents();
             feature->openBulkSelection();
         }},
        {u"sensitive_confirmation"_s, sharingWorld,
         [](const Services &s) -> QWidget * {
             auto *settings =
                 new PartnerSharingPage(std::make_shared<GallerySharing>(s.world), s.invalidations, s.timers);
             auto *feature = new PartnerFeatureSharingPage(u"cycle"_s, settings->cubit());
             settings->setParent(feature);
             settings->hide();
             return feature;
         },
         [](QWidget *content) {
             auto *feature = static_cast<PartnerFeatureSharingPage *>(content);
             auto *settings = feature->findChild<PartnerSharingPage *>();
             settings->cubit()->openFeature(u"cycle"_s);
             QApplication::processEvents();
             // Index 2 is the third item of sharingWorld, not shared so far, and turning it on for
             // a sensitive feature asks for confirmation. If the items had not loaded, value()
             // would return a blank item, so the turn above has to come first.
             feature->changeItem(settings->cubit()->state().selectedItems.value(2), true);
         }},
        {u"received"_s, sharingWorld,
         [](const Services &s) -> QWidget * {
             // The list comes from galleryFeed(), because sharingWorld sets `full`. Passing the
             // gallery's clock keeps the entries' ages in line with their dates.
             return new PartnerReceivedSharingPage(std::make_shared<GallerySharing>(s.world), s.invalidations, s.timers,
                                                   s.clock, u"سارا"_s, std::nullopt);
         }},
    };
    return gallery::runGallery(argc, argv, u"partner_gallery"_s, [scenes] {
        QList<gallery::Picture> pictures;
        for (const Scene &scene : scenes)
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
