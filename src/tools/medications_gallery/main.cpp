// Renders the medications page (empty, failed, a full day, the same scrolled to its plans) and its sheets (the editor's
// four steps, each also with its error, the reminder settings, the dose history and the archive, full and empty) in the
// light and the dark theme at 390, 899, 900 and 1300 points, one PNG per scene, theme and width, for a person to look
// at. The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     medications_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medications_cubit.h"
#include "features/medications/ui/medication_sheet_openers.h"
#include "features/medications/ui/medications_page.h"
#include "features/medications/ui/sheets/medication_editor_sheet.h"
#include "features/medications/ui/sheets/medication_history_sheet.h"
#include "features/medications/ui/sheets/medication_reminder_sheet.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A function rather than a constant, used by the clock and also passed to the editor, so both work
// with the same moment.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// The gallery's fixed time.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return galleryNow(); }
    DateTime utcNow() const override { return now().toUtc(); }
};

// Counts up instead of drawing random ids, so a scene gets the same ids on every run: g-1, g-2 and
// so on. render() creates a new one for each page, which restarts the count.
class GalleryUuid final : public UuidService {
public:
    QString generate() const override { return u"g-%1"_s.arg(++_n); }
    QString generateSortable() const override { return generate(); }

private:
    // Mutable because generate() is const in the interface but still has to advance the count.
    mutable int _n = 0;
};

// Medications in memory; reading the plans fails when asked to.
class MemoryMedications final : public MedicationRepository {
public:
    QList<MedicationPlan> plans;
    QList<MedicationDoseLog> logs;
    QList<MedicationReminderSettings> settings;
    // Affects getPlans() only; the other reads keep working.
    bool failReads = false;

    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived) override
    {
        // Thrown inside the coroutine, so the failure reaches the caller when it awaits the plans.
        if (failReads)
            throw std::runtime_error("store closed");
        QList<MedicationPlan> kept;
        for (const MedicationPlan &p : plans) {
            // Archived plans stay in `plans` and are only left out here, unless the caller asks
            // for them.
            if (includeArchived || !p.medication.archived)
                kept << p;
        }
        co_return kept;
    }
    // Finds archived plans too, and an unknown id gives an empty result rather than an error.
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString id) override
    {
        for (const MedicationPlan &p : plans) {
            if (p.medication.id == id)
                co_return p;
        }
        co_return std::nullopt;
    }
    QCoro::Task<void> savePlan(MedicationPlan plan) override
    {
        plans << plan;
        co_return;
    }
    // Accepts the change without applying it, so the scene's plans stay as they were set up.
    QCoro::Task<void> setArchived(QString, bool) override { co_return; }
    QCoro::Task<void> deleteMedication(QString) override { co_return; }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from, std::optional<DateTime> to) override
    {
        QList<MedicationDoseLog> kept;
        for (const MedicationDoseLog &l : logs) {
            const DateTime at = l.effectiveAt();
            // Both bounds are inclusive, and a missing bound leaves that side open. A log exactly
            // at `from` or at `to` is kept.
            if ((!from || !at.isBefore(*from)) && (!to || !at.isAfter(*to)))
                kept << l;
        }
        co_return kept;
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override
    {
        logs << log;
        co_return;
    }
    QCoro::Task<void> deleteDoseLog(QString) override { co_return; }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        // Returns a copy, so the caller's list is independent of the one the scene filled.
        QList<MedicationReminderSettings> copy = settings;
        co_return copy;
    }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings) override { co_return; }
};

// Reports success without scheduling anything, so a scene can sync its plans and leave no reminder
// behind on the machine that runs it.
class QuietReminders final : public MedicationReminderCoordinator {
public:
    QCoro::Task<bool> sync(QList<MedicationDoseLog>, DateTime, QList<MedicationPlan>,
                           QHash<QString, MedicationReminderSettings>) override
    {
        co_return true;
    }
    QCoro::Task<bool> snooze(DateTime, MedicationDoseOccurrence, MedicationReminderSettings) override
    {
        co_return true;
    }
    QCoro::Task<void> cancelOccurrence(QString, bool) override { co_return; }
    QCoro::Task<void> cancelAllForMedication(QString) override { co_return; }
    QCoro::Task<void> suspendAll() override { co_return; }
    // Tells the callers that alarms are not available, so the scenes show the page as it is
    // without them.
    bool alarmSupported() const override { return false; }
};

// Builds a medication and its schedule already tied together. Any ids in the `schedule` argument
// are overwritten, so callers leave them out.
MedicationPlan plan(const QString &id, const QString &name, MedicationForm form, double amount, const QString &unit,
                    MedicationSchedule::Fields schedule, std::optional<double> strength = std::nullopt)
{
    Medication m;
    m.id = id;
    m.name = name;
    m.form = form;
    m.doseAmount = amount;
    m.doseUnit = unit;
    m.strengthValue = strength;
    // The unit is set only together with a value, so a medication without a strength has neither.
    if (strength)
        m.strengthUnit = u"mg"_s;
    m.createdAt = DateTime::utc(2025, 5, 1);
    m.updatedAt = m.createdAt;
    // The schedule's id follows from the medication's, so m1 gets s-m1. Both ids must be in place
    // before the fields are moved into the schedule below.
    schedule.id = u"s-"_s + id;
    schedule.medicationId = id;
    return MedicationPlan{m, MedicationSchedule(std::move(schedule))};
}

// The plan that most scenes share: 500 mg at 8:00 and 20:30. At the gallery's 10:00 the first dose
// is past and the second still ahead.
MedicationPlan metformin()
{
    MedicationPlan p = plan(u"m1"_s, u"متفورمین"_s, MedicationForm::tablet, 1, u"قرص"_s,
                            {.type = MedicationScheduleType::daily,
                             .startDate = DateTime::local(2025, 6, 1),
                             .endDate = DateTime::local(2025, 9, 1),
                             .times = {{8, 0}, {20, 30}}},
                            500);
    // Set afterwards because plan() takes no instructions.
    p.medication.instructions = u"همراه غذا"_s;
    return p;
}

// One plan for each of three schedule types: daily, selected weekdays and as needed. The archived
// flag is not set here; fullDay() sets it and recognises these plans by ids that begin with "a".
QList<MedicationPlan> archived()
{
    return {plan(u"a1"_s, u"آموکسی‌سیلین"_s, MedicationForm::capsule, 1, u"کپسول"_s,
                 {.type = MedicationScheduleType::daily,
                  .startDate = DateTime::local(2025, 3, 1),
                  .times = {{8, 0}, {14, 0}, {20, 0}}}),
            plan(u"a2"_s, u"قطره ویتامین D"_s, MedicationForm::drops, 2, u"قطره"_s,
                 {.type = MedicationScheduleType::selectedWeekdays,
                  .startDate = DateTime::local(2025, 2, 1),
                  .times = {{9, 0}},
                  .weekdays = {1, 6}}),
            plan(u"a3"_s, u"استامینوفن"_s, MedicationForm::tablet, 0.5, u"قرص"_s,
                 {.type = MedicationScheduleType::asNeeded, .startDate = DateTime::local(2025, 1, 1)})};
}

QList<MedicationDoseLog> history()
{
    QList<MedicationDoseLog> logs;
    // After the dose and its strength, each row gives the days back from 15 June, the minutes
    // since midnight, the status and whether the dose was as needed. The rows run from the newest
    // to the oldest.
    const QList<std::tuple<QString, double, QString, std::optional<double>, int, int, MedicationDoseStatus, bool>> rows{
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 0, 8 * 60, MedicationDoseStatus::taken, false},
        {u"استامینوفن"_s, 0.5, u"قرص"_s, std::nullopt, 1, 22 * 60 + 15, MedicationDoseStatus::taken, true},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 1, 20 * 60 + 30, MedicationDoseStatus::skipped, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 1, 8 * 60, MedicationDoseStatus::taken, false},
        {u"قطره ویتامین D"_s, 2, u"قطره"_s, std::nullopt, 2, 9 * 60, MedicationDoseStatus::taken, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 2, 20 * 60 + 30, MedicationDoseStatus::taken, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 2, 8 * 60, MedicationDoseStatus::taken, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 3, 20 * 60 + 30, MedicationDoseStatus::taken, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 3, 8 * 60, MedicationDoseStatus::skipped, false},
        {u"متفورمین"_s, 1, u"قرص"_s, 500.0, 4, 20 * 60 + 30, MedicationDoseStatus::taken, false},
    };
    int n = 0;
    for (const auto &[name, amount, unit, strength, daysBack, minutes, status, asNeeded] : rows) {
        MedicationDoseLog log;
        log.id = u"log-%1"_s.arg(++n);
        log.medicationId = u"m"_s;
        log.medicationName = name;
        log.doseAmount = amount;
        log.doseUnit = unit;
        log.strengthValue = strength;
        if (strength)
            log.strengthUnit = u"mg"_s;
        log.status = status;
        // The second row, 1 day back at 22 * 60 + 15 = 1335 minutes, becomes 14 June 22:15. The
        // days back must stay below 15, so that the day remains within June.
        const DateTime at = DateTime::local(2025, 6, 15 - daysBack, minutes / 60, minutes % 60);
        // An as-needed dose has no planned time, so its moment goes into takenAt. A planned one
        // uses scheduledAt, whatever its status.
        if (asNeeded) {
            log.kind = MedicationDoseLogKind::asNeeded;
            log.takenAt = at;
        } else {
            log.scheduledAt = at;
        }
        log.loggedAt = at;
        logs << log;
    }
    return logs;
}

// A finished answer for callbacks that must return a task. The value is a parameter by copy, so it
// stays valid however late the task is awaited.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

// Reports a successful save without storing the draft, as the sheet scenes have no repository.
MedicationSaveDraft saveDraft()
{
    return [](MedicationDraft, std::optional<MedicationPlan>, MedicationReminderMode) { return answer(true); };
}

// The first sheet of this type below the host, or null when none is open yet.
template <typename Sheet>
Sheet *find(OverlayHost *host)
{
    return host->findChild<Sheet *>();
}

// Opens an editor and brings it to `step`; with `error`, makes that step's check fail and
// presses the primary button.
std::function<void(OverlayHost *)> editorScene(int step, bool error)
{
    // Captures by value, because the scene runs long after editorScene() has returned.
    return [step, error](OverlayHost *host) {
        std::optional<MedicationPlan> edited;
        std::optional<MedicationReminderSettings> settings;
        // Steps 2 and 3 edit an existing plan, so the name and the dose of the steps before them
        // are already filled in. Steps 0 and 1 open an empty editor.
        if (step >= 2) {
            edited = metformin();
            settings = MedicationReminderSettings::defaults(u"m1"_s);
            settings->mode = MedicationReminderMode::notification;
            // Ends on 5 June although it starts on 10 June, so the check of the dates fails.
            if (step == 3 && error)
                edited = plan(u"m1"_s, u"متفورمین"_s, MedicationForm::tablet, 1, u"قرص"_s,
                              {.type = MedicationScheduleType::daily,
                               .startDate = DateTime::local(2025, 6, 10),
                               .endDate = DateTime::local(2025, 6, 5),
                               .times = {{8, 0}}});
            // A schedule on selected weekdays with no weekday chosen, so the check of the schedule
            // fails.
            if (step == 2 && error)
                edited = plan(u"m1"_s, u"متفورمین"_s, MedicationForm::tablet, 1, u"قرص"_s,
                              {.type = MedicationScheduleType::selectedWeekdays,
                               .startDate = DateTime::local(2025, 6, 1),
                               .times = {{8, 0}, {13, 30}, {21, 0}},
                               .weekdays = {}});
        }
        // Started without waiting for its result, because nobody answers the sheet and it has to
        // stay open for the picture.
        spawnBestEffort(MedicationEditorSheet::show(host, saveDraft(), galleryNow(), edited, settings));
        // The sheet has to be created before it can be looked up below.
        gallery::settle(host);
        auto *sheet = find<MedicationEditorSheet>(host);
        if (!sheet)
            return;
        // The name is typed before moving on, since this editor was opened without a plan. The
        // amount is then 0 for the error and 2.5, in Persian digits, for the valid picture.
        if (step == 1) {
            sheet->nameField()->setText(u"ویتامین D"_s);
            sheet->goToStep(1);
            if (error)
                sheet->amountField()->setText(u"0"_s);
            else
                sheet->amountField()->setText(u"۲٫۵"_s);
        } else {
            // For step 0 this stays on the empty name field, and that empty name is what fails
            // when `error` is set.
            sheet->goToStep(step);
        }
        if (error)
            sheet->next();
    };
}

// `open` and `page` may each be empty: a scene can show only a page, only a sheet over a blank
// widget, or a page with something done to it.
struct Scene {
    QString name;
    // Runs once the content below has settled, so it can look for widgets and rely on their
    // layout.
    std::function<void(OverlayHost *)> open;
    // When set, the page over these medications is shown first.
    std::function<void(MemoryMedications &)> page;
};

// A log for a planned dose on the gallery's day. Its name, form, dose and strength are copied from
// the plan, because the log carries its own values.
MedicationDoseLog logged(const MedicationPlan &p, MedicationTime time, MedicationDoseStatus status)
{
    const DateTime at = DateTime::local(2025, 6, 15, time.hour, time.minute);
    MedicationDoseLog log;
    // The id comes from the resolver, built from the schedule, the day and the time, so that the
    // log can be matched to the occurrence the resolver produces. An id made up here would leave
    // the dose looking unanswered.
    log.id = MedicationScheduleResolver::occurrenceIdFor(p.schedule.id(), at, time);
    log.occurrenceId = log.id;
    log.medicationId = p.medication.id;
    log.scheduleId = p.schedule.id();
    log.status = status;
    log.scheduledAt = at;
    // A taken dose at 8:00 is recorded as taken at 8:04. Any other status has no taken time, but
    // is still logged four minutes after the plan.
    log.takenAt = status == MedicationDoseStatus::taken ? std::optional(at.add(std::chrono::minutes(4))) : std::nullopt;
    log.loggedAt = at.add(std::chrono::minutes(4));
    log.medicationName = p.medication.name;
    log.medicationForm = p.medication.form;
    log.doseAmount = p.medication.doseAmount;
    log.doseUnit = p.medication.doseUnit;
    log.strengthValue = p.medication.strengthValue;
    log.strengthUnit = p.medication.strengthUnit;
    return log;
}

// Fills the store with four active plans, three archived ones and two answered doses. At 10:00 the
// 8:00 dose is taken and the 9:00 one skipped, while 13:00 and 20:30 are still ahead.
void fullDay(MemoryMedications &m)
{
    const MedicationPlan met = metformin();
    const MedicationPlan drops = plan(u"m2"_s, u"قطره ویتامین D"_s, MedicationForm::drops, 2, u"قطره"_s,
                                      {.type = MedicationScheduleType::selectedWeekdays,
                                       .startDate = DateTime::local(2025, 5, 1),
                                       .times = {{9, 0}},
                                       .weekdays = {7, 3}});
    const MedicationPlan syrup =
        plan(u"m3"_s, u"شربت آهن"_s, MedicationForm::syrup, 5, u"میلی‌لیتر"_s,
             {.type = MedicationScheduleType::daily, .startDate = DateTime::local(2025, 6, 1), .times = {{13, 0}}});
    const MedicationPlan paracetamol =
        plan(u"m4"_s, u"استامینوفن"_s, MedicationForm::tablet, 0.5, u"قرص"_s,
             {.type = MedicationScheduleType::asNeeded, .startDate = DateTime::local(2025, 1, 1)}, 325);
    m.plans = {met, drops, syrup, paracetamol};
    m.plans.append(archived());
    // Iterates by reference, so the flag lands in the stored plans. The active ids begin with "m"
    // and are left alone, so a new active plan must not get an id beginning with "a".
    for (MedicationPlan &p : m.plans) {
        if (p.medication.id.startsWith(u'a'))
            p.medication.archived = true;
    }
    // Both logs are built from the same plan objects that are stored above, which keeps their
    // medication and schedule ids in agreement.
    m.logs = {logged(met, {8, 0}, MedicationDoseStatus::taken), logged(drops, {9, 0}, MedicationDoseStatus::skipped)};
    // Only m1 has settings; the other plans have no entry at all.
    m.settings = {MedicationReminderSettings{.medicationId = u"m1"_s, .mode = MedicationReminderMode::notification}};
}

// The page scrolled to its end: the plan cards and the archive button.
void scrollToEnd(OverlayHost *host)
{
    // The maximum is known only after the page is laid out, which is why render() settles before
    // it opens a scene. Without the scroll area the picture simply shows the page unscrolled.
    if (auto *scroll = host->findChild<QScrollArea *>(u"medicationsScroll"_s))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

QList<Scene> scenes()
{
    // The fields are name, open and page. The empty page scene passes a callback that does nothing
    // rather than no callback, because render() shows the page only when one is set.
    QList<Scene> list{
        {u"medications_page_empty"_s, {}, [](MemoryMedications &) {}},
        {u"medications_page_error"_s, {}, [](MemoryMedications &m) { m.failReads = true; }},
        {u"medications_page_day"_s, {}, fullDay},
        {u"medications_page_day_plans"_s, scrollToEnd, fullDay},
        {u"medications_editor_name"_s, editorScene(0, false)},
        {u"medications_editor_name_error"_s, editorScene(0, true)},
        {u"medications_editor_amount"_s, editorScene(1, false)},
        {u"medications_editor_amount_error"_s, editorScene(1, true)},
        {u"medications_editor_schedule"_s, editorScene(2, false)},
        {u"medications_editor_schedule_error"_s, editorScene(2, true)},
        {u"medications_editor_details"_s, editorScene(3, false)},
        {u"medications_editor_details_error"_s, editorScene(3, true)},
        {u"medications_reminder_off"_s,
         [](OverlayHost *host) {
             // The default settings for m1, next to the plan with the same id.
             spawnBestEffort(MedicationReminderSheet::show(
                 host, [](MedicationReminderSettings) { return answer(true); },
                 MedicationReminderSettings::defaults(u"m1"_s), metformin()));
         }},
        {u"medications_reminder_notification"_s,
         [](OverlayHost *host) {
             // Starts from the defaults and changes three fields, so the rest matches the scene
             // before.
             MedicationReminderSettings settings = MedicationReminderSettings::defaults(u"m1"_s);
             settings.mode = MedicationReminderMode::notification;
             settings.followUpEnabled = true;
             settings.showMedicationName = true;
             spawnBestEffort(MedicationReminderSheet::show(
                 host, [](MedicationReminderSettings) { return answer(true); }, settings, metformin()));
         }},
        {u"medications_history"_s,
         [](OverlayHost *host) {
             spawnBestEffort(
                 MedicationHistorySheet::show(host, history(), [](MedicationDoseLog) { return answer(true); }));
         }},
        {u"medications_history_empty"_s,
         [](OverlayHost *host) {
             // The same sheet without any logs, to show its empty state.
             spawnBestEffort(MedicationHistorySheet::show(host, {}, [](MedicationDoseLog) { return answer(true); }));
         }},
        {u"medications_archive"_s,
         [](OverlayHost *host) {
             // Both callbacks report success without changing the list, so the sheet keeps showing
             // all three plans.
             spawnBestEffort(MedicationArchiveSheet::show(
                 host, [](MedicationPlan) { return answer(true); }, [](MedicationPlan) { return answer(true); },
                 archived()));
         }},
        {u"medications_archive_confirm"_s,
         [](OverlayHost *host) {
             // Acts through the page itself, so this scene needs fullDay() behind it. That store
             // holds a plan with the same id, m1. The call is not awaited, so the picture is taken
             // while it is still pending.
             if (auto *page = host->findChild<MedicationsPage *>())
                 spawnBestEffort(page->archive(metformin()));
         },
         fullDay},
        {u"medications_archive_empty"_s,
         [](OverlayHost *host) {
             spawnBestEffort(MedicationArchiveSheet::show(
                 host, [](MedicationPlan) { return answer(true); }, [](MedicationPlan) { return answer(true); }, {}));
         }},
    };
    return list;
}

// Renders one scene at one width with its own window and store. The order is: fill the store, show
// the page, load, settle, open, settle again, grab and close.
QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width);
    OverlayHost *host = window.host();
    QPixmap picture;
    {
        auto memory = std::make_shared<MemoryMedications>();
        std::shared_ptr<MedicationsCubit> cubit;
        if (scene.page) {
            // Fills the store before the cubit is started, because loading reads what is there at
            // that moment.
            scene.page(*memory);
            auto clock = std::make_shared<GalleryClock>();
            auto uuids = std::make_shared<GalleryUuid>();
            // Both factories share one id source, so a plan and a dose log never get the same id
            // within a scene.
            cubit = std::make_shared<MedicationsCubit>(MedicationsCubit::Dependencies{
                .repository = memory,
                .resolver = std::make_shared<MedicationScheduleResolver>(),
                .plans = std::make_shared<MedicationPlanFactory>(uuids, clock),
                .doseLogs = std::make_shared<MedicationDoseLogFactory>(uuids, clock),
                .reminders = std::make_shared<QuietReminders>(),
                .permission = nullptr,
                .clock = clock,
            });
            // The page is shown before the cubit starts, so it is already listening when loading
            // or failure is reported.
            window.show(new MedicationsPage(cubit, medicationSheets()));
            spawnBestEffort(cubit->start());
        } else {
            // A sheet still needs content beneath it in the host, so a blank widget stands in for
            // the page.
            window.show(new QWidget);
        }
        // Finishes the loading and the first layout, which scrolling and archiving depend on.
        gallery::settle(host);
        if (scene.open)
            scene.open(host);
        // Takes 20 turns, so that a sheet opened just now and any step changes in it are drawn.
        gallery::settle(host, 20);
        picture = window.grab();
        // Closed inside the block, while the cubit and the store that the page uses are still
        // alive.
        window.close();
    }
    // Handles what is left in the queue once the cubit and the store are released, so it does not
    // run during the next picture.
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    return gallery::runGallery(
        argc, argv, u"medications_gallery"_s,
        [] {
            QList<gallery::Picture> pictures;
            // The scene is copied into each picture, because the list returned by scenes() lasts
            // only as long as this loop.
            for (const Scene &scene : scenes())
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 899, 900, 1300});
}
