// Pictures of the alarm screens (the alarms page empty, with alarms and failed, the linked-alarm
// sheet, the editor new and editing, and the mission sheet) in the light and the dark theme at
// 390, 1100 and 1500 logical pixels, for a person to look at.
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"
#include "features/alarms/ui/pages/alarm_editor_page.h"
#include "features/alarms/ui/pages/alarms_page.h"
#include "tools/gallery_support/gallery_main.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Always 15 June 2025, 08:00 local time.
class FixedClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 8, 0); }
    // Derived from now(), so both readings name the same instant; the UTC hour follows the time
    // zone the program runs in.
    DateTime utcNow() const override { return now().toUtc(); }
};

// The alarm list in memory; a load fails when asked to.
class GalleryBridge final : public AlarmPlatformBridge {
public:
    // Read when loadAlarms() runs, so a scene has to fill it before World::start().
    QList<AlarmEntry> alarms;
    bool failLoad = false;

    QCoro::Task<QList<AlarmEntry>> loadAlarms() override
    {
        // The throw happens inside a coroutine, so the task carries the error and hands it to
        // whoever awaits it; the call itself does not throw.
        if (failLoad)
            throw StateError(u"offline"_s);
        // The caller gets its own copy and the stored list stays whole: page_linked_sheet still
        // reads its third entry after the load.
        co_return QList<AlarmEntry>(alarms);
    }
    // Saving and deleting succeed without touching the list, so a picture shows what its scene put
    // there.
    QCoro::Task<void> saveAlarm(AlarmEntry) override { co_return; }
    QCoro::Task<void> deleteAlarm(QString) override { co_return; }
};

AlarmEntry alarm(const QString &id, const QString &label, int hour, int minute, AlarmRepeatMode mode,
                 bool enabled = true)
{
    AlarmEntry a;
    a.id = id;
    a.label = label;
    a.hour = hour;
    a.minute = minute;
    a.repeatMode = mode;
    a.enabled = enabled;
    return a;
}

// Scenes pick entries by position: 0 is the weekly alarm with a mission, 1 the monthly reminder, 2
// the alarm linked to a task. A new sample belongs at the end, or those scenes show a different
// alarm.
QList<AlarmEntry> sampleAlarms()
{
    AlarmEntry weekly = alarm(u"w"_s, u"بیدارباش کاری"_s, 6, 30, AlarmRepeatMode::weekly);
    weekly.weekdays = {6, 7, 1, 2, 3};
    weekly.missions = {AlarmMission{AlarmMissionType::math, AlarmMissionDifficulty::medium, 3, std::nullopt}};
    AlarmEntry monthly = alarm(u"m"_s, u"پرداخت اجاره"_s, 10, 0, AlarmRepeatMode::monthly);
    monthly.alarmKind = AlarmKind::reminder;
    // Day 31 is missing from some months, so this entry includes a day that does not come round
    // every month.
    monthly.monthlyDays = {1, 31};
    AlarmEntry linked = alarm(u"t"_s, u"تحویل گزارش"_s, 9, 15, AlarmRepeatMode::once);
    linked.sourceType = AlarmSourceType::task;
    // The day after the fixed clock's today, which keeps this one-time 09:15 alarm in the future.
    linked.date = DateTime::local(2025, 6, 16);
    AlarmEntry off = alarm(u"o"_s, u"چرت بعدازظهر"_s, 14, 0, AlarmRepeatMode::daily, false);
    off.hardWake = true;
    return {weekly, monthly, linked, off};
}

// The data side of one scene. The bridge exists from the start so that a scene can prepare it; the
// cubit is null until start() runs.
struct World {
    std::shared_ptr<GalleryBridge> bridge = std::make_shared<GalleryBridge>();
    std::shared_ptr<AlarmCubit> cubit;

    void start()
    {
        cubit = std::make_shared<AlarmCubit>(bridge, std::make_shared<FixedClock>());
        // The load is not awaited; idle() then runs the event loop so that its result can arrive
        // before the page is built.
        spawnBestEffort(cubit->load());
        idle();
    }
    void idle()
    {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    // A scene that never called start() has no cubit to close. render() deletes the window before
    // this runs, so no page is left when the cubit closes.
    ~World()
    {
        if (cubit)
            cubit->close();
    }
};

// Alternates event handling with a new layout of the topmost sheet, because each can cause more
// work for the other. With a null host it only handles events, which is how render() uses it
// during teardown.
void settle(OverlayHost *host, int turns = 8)
{
    for (int pass = 0; pass < turns; ++pass) {
        QApplication::processEvents();
        if (host) {
            if (OverlaySurface *top = host->topSurface())
                top->relayout();
        }
    }
}

struct Scene {
    QString name;
    // Returns the widget that render() puts in the host, or null when the scene has set the
    // content itself. Sheet scenes do the latter, because their page must be in place before the
    // sheet opens over it.
    std::function<QWidget *(OverlayHost *host, World &world)> build;
    // Scrolls the editor's form to its end before the picture (the wake card and the buttons).
    bool scrollToEnd = false;
};

// Starts the world itself, so a caller must not start it again. The edited alarm is passed
// straight to the page and need not be in the bridge's list; nullopt opens the editor for a new
// alarm.
AlarmEditorPage *editor(World &w, std::optional<AlarmEntry> edited,
                        std::optional<AlarmEditorPrefill> prefill = std::nullopt)
{
    w.start();
    return new AlarmEditorPage({w.cubit, std::move(edited), std::move(prefill), nullptr});
}

QList<Scene> scenes()
{
    return {
        {u"page_empty"_s,
         [](OverlayHost *, World &w) {
             w.start();
             return static_cast<QWidget *>(new AlarmsPage(w.cubit));
         }},
        {u"page_alarms"_s,
         [](OverlayHost *, World &w) {
             w.bridge->alarms = sampleAlarms();
             w.start();
             return static_cast<QWidget *>(new AlarmsPage(w.cubit));
         }},
        {u"page_failed"_s,
         [](OverlayHost *, World &w) {
             w.bridge->failLoad = true;
             w.start();
             return static_cast<QWidget *>(new AlarmsPage(w.cubit));
         }},
        {u"page_linked_sheet"_s,
         [](OverlayHost *host, World &w) {
             w.bridge->alarms = sampleAlarms();
             w.start();
             auto *page = new AlarmsPage(w.cubit);
             // The page is hosted and laid out first, so the sheet has a host and a page with a
             // real size to open over.
             host->setContent(page);
             settle(host);
             // Entry 2 comes from a task, which is what leads to the linked-alarm sheet. The task
             // is not awaited: build has to return while the sheet is still open for the picture.
             spawnBestEffort(page->openEditor(w.bridge->alarms.at(2)));
             return static_cast<QWidget *>(nullptr);
         }},
        {u"editor_new"_s, [](OverlayHost *, World &w) { return static_cast<QWidget *>(editor(w, std::nullopt)); }},
        {u"editor_water"_s,
         [](OverlayHost *, World &w) {
             return static_cast<QWidget *>(editor(w, std::nullopt, AlarmEditorPrefill::waterReminder()));
         }},
        {u"editor_weekly"_s,
         [](OverlayHost *, World &w) { return static_cast<QWidget *>(editor(w, sampleAlarms().at(0))); }},
        {u"editor_monthly"_s,
         [](OverlayHost *, World &w) { return static_cast<QWidget *>(editor(w, sampleAlarms().at(1))); }},
        {u"editor_missions"_s,
         [](OverlayHost *, World &w) {
             // Starts from the weekly sample but swaps its one mission for three of different
             // types. The true that closes this scene sets scrollToEnd, since the form's end would
             // otherwise be out of view.
             AlarmEntry a = sampleAlarms().at(0);
             a.missions = {AlarmMission{AlarmMissionType::math, AlarmMissionDifficulty::hard, 5, std::nullopt},
                           AlarmMission{AlarmMissionType::memory, AlarmMissionDifficulty::medium, 6, std::nullopt},
                           AlarmMission{AlarmMissionType::typing, AlarmMissionDifficulty::medium, 1,
                                        u"من بیدارم و آماده‌ام"_s}};
             a.hardWake = true;
             a.wakeVerification = true;
             return static_cast<QWidget *>(editor(w, a));
         },
         true},
        {u"mission_sheet"_s,
         [](OverlayHost *host, World &w) {
             // The typed pointer is kept because addMission() is called on the page after it has
             // been hosted.
             AlarmEditorPage *page = editor(w, std::nullopt);
             host->setContent(page);
             settle(host);
             spawnBestEffort(page->addMission());
             return static_cast<QWidget *>(nullptr);
         }},
    };
}

QPixmap render(const Scene &scene, int width)
{
    // 390 gives the phone height of 844; the wider pictures, such as 1100 and 1500, are 900 high.
    const int height = width == 390 ? 844 : 900;
    auto window = std::make_unique<QWidget>();
    // Lets show() polish and lay out the widgets without a window appearing on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(width, height);
    auto *host = new OverlayHost(window.get());
    // The window has no layout, so the host would not take its size without this.
    host->setGeometry(0, 0, width, height);
    window->show();
    QApplication::processEvents();
    QPixmap picture;
    {
        // Declared in an inner block so that the cubit outlives the window: the window is reset
        // inside the block, and the world ends after it.
        World world;
        if (QWidget *content = scene.build(host, world)) {
            // Paints the palette's window colour behind the page, so that the theme's background
            // shows in the picture even where the page draws nothing.
            content->setAutoFillBackground(true);
            content->setBackgroundRole(QPalette::Window);
            host->setContent(content);
        }
        settle(host);
        world.idle();
        settle(host);
        if (scene.scrollToEnd) {
            // A scroll bar's maximum is right only once the form has been laid out, so this comes
            // after the settling above; the settling below lets the new position take effect.
            for (QScrollArea *scroll : window->findChildren<QScrollArea *>())
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            settle(host);
        }
        picture = window->grab();
        // Sheets are dismissed while the page and cubit still exist, so that whatever waits on a
        // sheet can finish against live objects. The window goes only after those events have run.
        host->dismissAll();
        settle(nullptr, 2);
        window.reset();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(argc, argv, u"alarms_gallery"_s, [] {
        QList<gallery::Picture> pictures;
        // Each picture holds its own copy of the scene, because the list from scenes() is a
        // temporary that ends with this loop.
        for (const Scene &scene : scenes())
            pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
        return pictures;
    });
}
