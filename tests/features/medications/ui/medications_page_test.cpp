// The medications page over a machine on a store in memory: which body it shows, the day's
// doses and what each row offers, the day navigator, the plan cards and grid, and the sheets it
// opens.
#include "features/medications/ui/medications_page.h"

#include "../medication_fakes.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/presentation/medication_messages.h"
#include "features/medications/presentation/medications_cubit.h"
#include "features/medications/ui/medication_plan_card.h"
#include "features/medications/ui/medication_plan_grid.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/test_page_stack.h"
#include "support/wait_for.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs a coroutine to its end from a plain test body, so the lines after it see the finished
// result. The task is moved on because a QCoro task cannot be copied.
template <typename T>
T await(QCoro::Task<T> task)
{
    return testing::waitForTask(std::move(task));
}

// A store whose plan read fails while every other call succeeds with nothing in it, so an error
// body shown over it comes from that one read.
class FailingPlans final : public MedicationRepository {
public:
    // With no co_await or co_return this is an ordinary function, not a coroutine: it throws at
    // the call itself, before there is a task to await.
    QCoro::Task<QList<MedicationPlan>> getPlans(bool) override { throw std::runtime_error("closed"); }
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString) override { co_return std::nullopt; }
    QCoro::Task<void> savePlan(MedicationPlan) override { co_return; }
    QCoro::Task<void> setArchived(QString, bool) override { co_return; }
    QCoro::Task<void> deleteMedication(QString) override { co_return; }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return {};
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog) override { co_return; }
    QCoro::Task<void> deleteDoseLog(QString) override { co_return; }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override { co_return {}; }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings) override { co_return; }
};

// Builds a record for the fixture's own plan, so the medication and schedule ids are fixed to m1
// and s1. The occurrence id carries schedule, day and time, and has to agree with the moment
// passed in: s1:20261215:0800 goes with 15 December 2026 at 08:00.
MedicationDoseLog logOf(const QString &occurrenceId, MedicationDoseStatus status, const DateTime &at)
{
    return MedicationDoseLog{.id = occurrenceId,
                             .medicationId = u"m1"_s,
                             .scheduleId = u"s1"_s,
                             .status = status,
                             .occurrenceId = occurrenceId,
                             .scheduledAt = at,
                             .loggedAt = at};
}

QString textOf(QWidget *root, const QString &name)
{
    auto *text = root->findChild<AppText *>(name);
    return text ? text->text() : u"<none>"_s;
}

// The order matters: SetUp fills the store and the sheet openers, a test then adjusts the store,
// and show() builds the cubit and page and loads. Changes to the store before show() are thus part
// of the first load.
class MedicationsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // With reduced motion a removed item leaves at once, so tests can check the outcome
        // without waiting for an animation. The grid test switches it per case.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // At 09:30 the 08:00 dose is due while 13:00 and 20:00 are still ahead. The expectations
        // about snoozing depend on this moment.
        clock->setNow(DateTime::local(2026, 12, 15, 9, 30));
        memory->plans = {
            testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}, {13, 0}, {20, 0}}, DateTime::local(2026, 12, 1))};
        memory->settings = {
            MedicationReminderSettings{.medicationId = u"m1"_s, .mode = MedicationReminderMode::notification}};
        sheets.editor = [this](QWidget *, std::shared_ptr<MedicationsCubit>, std::optional<MedicationPlan> existing,
                               std::optional<MedicationReminderSettings> settings) -> QCoro::Task<void> {
            opened.append(u"editor:"_s + (existing ? existing->medication.id : u"new"_s) + u":"_s
                          + (settings ? QString(enumName(settings->mode)) : u"-"_s));
            co_return;
        };
        sheets.reminder = [this](QWidget *, std::shared_ptr<MedicationsCubit>, MedicationReminderSettings settings,
                                 MedicationPlan plan) -> QCoro::Task<void> {
            opened.append(u"reminder:"_s + plan.medication.id + u":"_s + QString(enumName(settings.mode)));
            co_return;
        };
        // The number of logs is enough here: it shows that the page passed on what the store
        // holds.
        sheets.history = [this](QWidget *, QList<MedicationDoseLog> logs, MedicationLogAction) -> QCoro::Task<void> {
            opened.append(u"history:"_s + QString::number(logs.size()));
            co_return;
        };
        sheets.archive = [this](QWidget *, MedicationPlanAction, MedicationPlanAction,
                                QList<MedicationPlan> plans) -> QCoro::Task<void> {
            opened.append(u"archive:"_s + QString::number(plans.size()));
            co_return;
        };
    }
    // Deleting null does nothing, which covers a test that has given its page away. The turns
    // pumped afterwards let queued events run while the cubit and the fakes still exist. The
    // motion setting is static and outlives the fixture, so it is put back for other tests.
    void TearDown() override
    {
        delete page;
        testing::pumpTurns();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Without a repository the page runs on the memory store; with start false it stays as it is
    // before any load. Each call makes a new cubit and overwrites the page pointer, so a test that
    // calls it twice must first delete the earlier page or hand it to another owner.
    MedicationsPage *show(std::shared_ptr<MedicationRepository> repository = nullptr, bool start = true)
    {
        cubit = std::make_shared<MedicationsCubit>(MedicationsCubit::Dependencies{
            .repository = repository ? repository : memory,
            .resolver = std::make_shared<MedicationScheduleResolver>(),
            .plans = std::make_shared<MedicationPlanFactory>(uuids, clock),
            .doseLogs = std::make_shared<MedicationDoseLogFactory>(uuids, clock),
            .reminders = reminders,
            .permission = nullptr,
            .clock = clock,
        });
        page = new MedicationsPage(cubit, sheets);
        // Qt then treats the page as shown and lays it out, without putting a window on the
        // screen.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(700, 900);
        page->show();
        // The load starts after the page is shown, so the page has to follow the change of state
        // and not merely read a finished one. The turns pumped next deliver the events this leaves
        // queued.
        if (start)
            await(cubit->start());
        testing::pumpTurns();
        return page;
    }

    // Gives null when the selected day has no such row. Tests that change the state look the row
    // up again and keep no old pointer, since the rows may have been rebuilt.
    QWidget *row(const QString &occurrenceId) const
    {
        return page->findChild<QWidget *>(u"medicationOccurrence:"_s + occurrenceId);
    }

    // The fixture shares these with the cubit, so a test can move the clock, change the store and
    // read its list of writes before and after the page has loaded.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<testing::MemoryMedications> memory = std::make_shared<testing::MemoryMedications>();
    std::shared_ptr<testing::RecordingMedicationReminders> reminders =
        std::make_shared<testing::RecordingMedicationReminders>();
    std::shared_ptr<MedicationsCubit> cubit;
    MedicationSheetOpeners sheets;
    QStringList opened;
    // Owned by the fixture until a test puts the page under another parent. That test must set
    // this to null, or TearDown would delete the page a second time.
    MedicationsPage *page = nullptr;
};

TEST_F(MedicationsPageTest, TheBodyFollowsWhatTheStateHolds)
{
    // The list holds one flag per plan to create, so its length is the number of plans: {false,
    // true} makes m0 active and m1 archived. An empty title means that the title is not checked.
    struct Case {
        const char *name;
        bool failing;
        bool start;
        QList<bool> archived;
        MedicationsPage::Body body;
        QString emptyTitle;
        bool archiveOffered;
    };
    // The first case has an active plan in the store and still expects the loading body, because
    // nothing has been read yet. An archived plan alone counts as empty, but with its own title
    // and a way into the archive.
    const Case cases[] = {
        {"before the first load", false, false, {false}, MedicationsPage::Body::loading, {}, false},
        {"the load failed", true, true, {}, MedicationsPage::Body::error, {}, false},
        {"nothing yet", false, true, {}, MedicationsPage::Body::empty, u"هنوز دارویی اضافه نکردی"_s, false},
        {"only archived", false, true, {true}, MedicationsPage::Body::empty, u"فعلاً داروی فعالی نداری"_s, true},
        {"an active one", false, true, {false, true}, MedicationsPage::Body::list, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // show() overwrites the pointer, so the page of the previous case has to go first.
        delete page;
        page = nullptr;
        memory->plans.clear();
        for (qsizetype i = 0; i < c.archived.size(); ++i) {
            MedicationPlan plan = testing::dailyPlan(u"m%1"_s.arg(i), u"s%1"_s.arg(i), {{8, 0}},
                                                     DateTime::local(2026, 12, 1), u"Med %1"_s.arg(i));
            plan.medication.archived = c.archived[i];
            memory->plans.append(plan);
        }
        show(c.failing ? std::make_shared<FailingPlans>() : nullptr, c.start);
        EXPECT_EQ(page->body(), c.body);
        if (!c.emptyTitle.isEmpty())
            EXPECT_EQ(textOf(page, u"medicationsEmptyTitle"_s), c.emptyTitle);
        if (c.body == MedicationsPage::Body::error)
            EXPECT_EQ(page->findChild<AppButton *>(u"medicationsRetry"_s)->fillColor(), primaryContainerColor(page))
                << "a tonal retry";
        // The archive button of the empty body is created just when there is something archived,
        // so its existence is checked. The action tested after it is there in every case and is
        // merely hidden, hence the check for visibility relative to the page.
        EXPECT_EQ(page->findChild<QWidget *>(u"medicationsEmptyArchive"_s) != nullptr,
                  c.archiveOffered && c.body == MedicationsPage::Body::empty);
        EXPECT_EQ(page->findChild<AppIconButton *>(u"medicationsArchiveAction"_s)->isVisibleTo(page), c.archiveOffered);
    }
}

// Of the three doses on 15 December, 08:00 is taken and 13:00 skipped, which leaves 20:00. The
// text reads "1 taken · 1 not taken · 1 dose remaining" in Persian digits; other tests here show
// that a part with a count of zero is left out.
TEST_F(MedicationsPageTest, TheSummaryCountsTakenSkippedAndRemaining)
{
    memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8)),
                    logOf(u"s1:20261215:1300"_s, MedicationDoseStatus::skipped, DateTime::local(2026, 12, 15, 13))};
    show();
    EXPECT_EQ(textOf(page, u"medicationDoseSummary"_s),
              u"۱ مصرف‌شده · ۱ مصرف‌نشده · ۱ نوبت باقی‌مانده"_s);
    EXPECT_EQ(textOf(page, u"medicationsHeroCount"_s), u"۱ داروی فعال"_s);
    EXPECT_EQ(textOf(page, u"medicationsDayTitle"_s), u"امروز"_s);
}

TEST_F(MedicationsPageTest, ARowLooksAsItsRecord)
{
    memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8)),
                    logOf(u"s1:20261215:1300"_s, MedicationDoseStatus::skipped, DateTime::local(2026, 12, 15, 13))};
    show();
    // The last flag also says whether the taken button exists at all: the two recorded doses have
    // none, the open one at 20:00 does.
    struct Case {
        const char *occurrenceId;
        double opacity;
        bool tonalTaken;
    };
    const Case cases[] = {
        {"s1:20261215:0800", 1.0, false},
        {"s1:20261215:1300", 0.7, false},
        {"s1:20261215:2000", 1.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.occurrenceId);
        QWidget *found = row(QString::fromLatin1(c.occurrenceId));
        ASSERT_NE(found, nullptr);
        // A row without an effect, or with one of another kind, gives null here and counts as
        // fully opaque.
        auto *dim = qobject_cast<AppMotionEffect *>(found->graphicsEffect());
        EXPECT_DOUBLE_EQ(dim ? dim->opacity() : 1.0, c.opacity) << "a skipped row is dimmed";
        auto *taken = found->findChild<AppButton *>(u"medicationTaken"_s);
        ASSERT_EQ(taken != nullptr, c.tonalTaken);
        if (taken)
            EXPECT_EQ(taken->fillColor(), primaryContainerColor(found)) << "a tonal button";
    }
}

TEST_F(MedicationsPageTest, EachRowOffersWhatItsDayAndTimeAllow)
{
    struct Case {
        const char *name;
        DateTime day;
        QString occurrenceId;
        bool later;
        bool buttons;
        bool snooze;
        QString summary;
    };
    // The clock stands at 09:30 on the 15th. A later day offers a note and no buttons, a past day
    // can still be recorded but not snoozed, and today snoozing is offered for the 08:00 dose but
    // not yet for 20:00. The summary counts the whole day, so it says three remaining whichever
    // row is looked at.
    const Case cases[] = {
        {"tomorrow", DateTime::local(2026, 12, 16), u"s1:20261216:0800"_s, true, false, false,
         u"۳ نوبت باقی‌مانده"_s},
        {"yesterday", DateTime::local(2026, 12, 14), u"s1:20261214:0800"_s, false, true, false,
         u"۳ نوبت باقی‌مانده"_s},
        {"today, due", DateTime::local(2026, 12, 15), u"s1:20261215:0800"_s, false, true, true,
         u"۳ نوبت باقی‌مانده"_s},
        {"today, not yet due", DateTime::local(2026, 12, 15), u"s1:20261215:2000"_s, false, true, false,
         u"۳ نوبت باقی‌مانده"_s},
    };
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One page is used for all the days. The selection is awaited and the events pumped before
        // the row is looked up, since the rows of the new day have to be built first.
        await(cubit->selectDay(c.day));
        testing::pumpTurns();
        QWidget *found = row(c.occurrenceId);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->findChild<QWidget *>(u"medicationLaterDay"_s) != nullptr, c.later);
        EXPECT_EQ(found->findChild<QWidget *>(u"medicationTaken"_s) != nullptr, c.buttons);
        EXPECT_EQ(found->findChild<QWidget *>(u"medicationSkipped"_s) != nullptr, c.buttons);
        EXPECT_EQ(found->findChild<QWidget *>(u"medicationSnooze"_s) != nullptr, c.snooze);
        EXPECT_EQ(textOf(page, u"medicationDoseSummary"_s), c.summary);
    }
}

TEST_F(MedicationsPageTest, TakingADoseFromItsRowLogsItAndOffersTheChange)
{
    show();
    auto *taken = row(u"s1:20261215:0800"_s)->findChild<AppButton *>(u"medicationTaken"_s);
    ASSERT_NE(taken, nullptr);
    taken->click();
    // The click returns nothing to wait for, so the test pumps until the change button appears.
    // The row is tested for null as well, because it may be absent for a moment while the list is
    // rebuilt.
    ASSERT_TRUE(testing::pumpUntil([&] {
        return row(u"s1:20261215:0800"_s) && row(u"s1:20261215:0800"_s)->findChild<QWidget *>(u"medicationChangeLog"_s);
    }));
    // One tap makes exactly one write, keyed by the occurrence. Of three doses one is now taken
    // and two remain.
    EXPECT_EQ(memory->writes, QStringList{u"save:s1:20261215:0800"_s});
    EXPECT_NE(row(u"s1:20261215:0800"_s)->findChild<QWidget *>(u"medicationStatusChip"_s), nullptr);
    EXPECT_EQ(textOf(page, u"medicationDoseSummary"_s), u"۱ مصرف‌شده · ۲ نوبت باقی‌مانده"_s);
}

TEST_F(MedicationsPageTest, NothingIsCutAtAnyWidth)
{
    struct Case {
        int width;
        bool summaryUnderTitle;
        bool snoozeBesideName;
    };
    // At the narrow width the summary moves below the title and the snooze button stands higher
    // than the two record buttons. At both larger widths neither holds.
    const Case cases[] = {
        {390, true, true},
        {899, false, false},
        {1300, false, false},
    };
    // A long name, all three parts of the summary, and a due dose still to record.
    memory->plans = {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}, {13, 0}, {20, 0}}, DateTime::local(2026, 12, 1),
                                        u"قطره ویتامین D سه هزار واحد"_s)};
    // 08:00 stays open, so its row is the one with buttons, while the skipped and taken doses fill
    // the other two parts of the summary.
    memory->logs = {logOf(u"s1:20261215:1300"_s, MedicationDoseStatus::skipped, DateTime::local(2026, 12, 15, 13)),
                    logOf(u"s1:20261215:2000"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 20))};
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        // The same page is resized again and again, so the layout must also adapt when it already
        // has a shape, not just when first built.
        page->resize(c.width, 900);
        testing::pumpTurns();
        auto *title = page->findChild<AppText *>(u"medicationsScheduleTitle"_s);
        auto *summary = page->findChild<AppText *>(u"medicationDoseSummary"_s);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(summary, nullptr);
        // A text at least as wide as its size hint has room for its whole line, so nothing is
        // shortened.
        EXPECT_GE(title->width(), title->sizeHint().width());
        EXPECT_GE(summary->width(), summary->sizeHint().width());
        // The two texts may have different parents, so both positions are turned into page
        // coordinates before they are compared.
        const int titleBottom = title->mapTo(page, QPoint(0, title->height())).y();
        EXPECT_EQ(summary->mapTo(page, QPoint()).y() >= titleBottom, c.summaryUnderTitle);

        for (const QString &id : {u"s1:20261215:0800"_s, u"s1:20261215:1300"_s}) {
            ASSERT_NE(row(id), nullptr);
            auto *name = row(id)->findChild<AppText *>(u"medicationOccurrenceName"_s);
            ASSERT_NE(name, nullptr);
            // The same text without a line limit needs no more height than the name has.
            AppText whole(name->text(), TypeRole::titleSmall);
            // The copy takes over the style and the direction of the real label. With another font
            // the height it measures would say nothing about whether the name is cut.
            whole.setTextStyle(name->effectiveStyle());
            whole.setLayoutDirection(name->layoutDirection());
            EXPECT_LE(whole.heightForWidth(name->width()), name->height()) << id.toStdString();
        }

        QWidget *due = row(u"s1:20261215:0800"_s);
        ASSERT_NE(due, nullptr);
        // Each button needs its full width and must lie inside the row: left edge at zero or more,
        // right edge no further than the row's width.
        for (const char *name : {"medicationTaken", "medicationSkipped"}) {
            auto *button = due->findChild<AppButton *>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
            EXPECT_GE(button->mapTo(due, QPoint()).x(), 0) << name;
            EXPECT_LE(button->mapTo(due, QPoint(button->width(), 0)).x(), due->width()) << name;
        }
        auto *snooze = due->findChild<QWidget *>(u"medicationSnooze"_s);
        // The loop above has already asserted that this button exists, so it can be used without
        // another check.
        auto *taken = due->findChild<QWidget *>(u"medicationTaken"_s);
        ASSERT_NE(snooze, nullptr);
        EXPECT_EQ(snooze->mapTo(due, QPoint()).y() < taken->mapTo(due, QPoint()).y(), c.snoozeBesideName);
    }
}

TEST_F(MedicationsPageTest, TheNavigatorStepsByCalendarDays)
{
    // Europe/Berlin moves its clocks on 29 March 2026: that day has 23 hours.
    clock->setNow(DateTime::local(2026, 3, 28, 12, 0));
    memory->plans = {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, DateTime::local(2026, 3, 1))};
    show();
    auto *next = page->findChild<AppIconButton *>(u"medicationsNextDay"_s);
    auto *previous = page->findChild<AppIconButton *>(u"medicationsPreviousDay"_s);
    // Days are compared as exact moments. Adding 24 hours to midnight on 29 March would give 01:00
    // on the 30th in that zone, which is not equal to the midnight expected here, so steps counted
    // in hours fail at the second click.
    const DateTime expected[] = {DateTime::local(2026, 3, 29), DateTime::local(2026, 3, 30),
                                 DateTime::local(2026, 3, 31)};
    for (const DateTime &day : expected) {
        next->click();
        ASSERT_TRUE(testing::pumpUntil([&] { return cubit->state().selectedDay == day; }))
            << day.toString().toStdString();
        // The id is built with the resolver's own function, so this also shows that the 08:00 dose
        // appears on the short day and on the days around it.
        ASSERT_NE(row(MedicationScheduleResolver::occurrenceIdFor(u"s1"_s, day, {8, 0})), nullptr);
    }
    EXPECT_NE(textOf(page, u"medicationsDayTitle"_s), u"امروز"_s);
    // Three clicks in a row without waiting. Each must count from the day the previous one chose;
    // if they all started from the 31st, the page would stop at the 30th and never reach today.
    for (int i = 0; i < 3; ++i)
        previous->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return cubit->state().selectedDay == DateTime::local(2026, 3, 28); }));
    EXPECT_EQ(textOf(page, u"medicationsDayTitle"_s), u"امروز"_s);
}

TEST_F(MedicationsPageTest, ThePageOpensEachSheetWithWhatItNeeds)
{
    // With m1 active and m9 archived, the archive sheet must receive one plan and not two, and the
    // button's label must count one.
    MedicationPlan archived = testing::dailyPlan(u"m9"_s, u"s9"_s, {{8, 0}}, DateTime::local(2026, 12, 1), u"Old"_s);
    archived.medication.archived = true;
    memory->plans.append(archived);
    memory->logs = {logOf(u"s1:20261215:0800"_s, MedicationDoseStatus::taken, DateTime::local(2026, 12, 15, 8))};
    show();
    page->findChild<AppIconButton *>(u"medicationsAddAction"_s)->click();
    page->findChild<AppIconButton *>(u"medicationsHistoryAction"_s)->click();
    page->findChild<AppIconButton *>(u"medicationsArchiveAction"_s)->click();
    auto *card = page->findChild<MedicationPlanCard *>(u"medicationPlanCard:m1"_s);
    ASSERT_NE(card, nullptr);
    // Picks the menu entry by its value, without opening a menu. The mode in the resulting strings
    // comes from the settings that SetUp stored for m1.
    card->choose(u"edit"_s);
    card->choose(u"reminder"_s);
    testing::pumpTurns();
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    EXPECT_EQ(opened, (QStringList{u"editor:new:-"_s, u"history:1"_s, u"archive:1"_s, u"editor:m1:notification"_s,
                                   u"reminder:m1:notification"_s}));
    EXPECT_EQ(page->findChild<AppButton *>(u"medicationsArchivedButton"_s)->label(),
              u"آرشیوشده‌ها · ۱"_s);
}

TEST_F(MedicationsPageTest, ArchiveAndDeleteActOnlyOnAYes)
{
    // A delete adds nothing to the list of writes, so the number of plans left is what tells a yes
    // from a no there. Archiving keeps the plan in the store and sets no message.
    struct Case {
        const char *name;
        bool deleting;
        bool yes;
        QStringList writes;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"archive, yes", false, true, {u"archive:m1:1"_s}, std::nullopt},
        {"archive, no", false, false, {}, std::nullopt},
        {"delete, yes", true, true, {}, medication_messages::deleted},
        {"delete, no", true, false, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The store is refilled for each case because a confirmed delete empties it, and the
        // writes are cleared so that they belong to one case.
        memory->plans = {testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, DateTime::local(2026, 12, 1))};
        memory->writes.clear();
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(900, 900);
        // The question appears in an overlay, so the page needs a stack with an overlay host
        // around it; the page shown alone by the fixture has none.
        auto *stack = new testing::TestPageStack(&window);
        stack->host()->setGeometry(0, 0, 900, 900);
        show();
        stack->setRoot(page);
        // The page now belongs to the stack in this window, which is destroyed at the end of the
        // iteration. Clearing the fixture's pointer keeps TearDown from deleting the page again.
        MedicationsPage *shown = std::exchange(page, nullptr);
        window.show();
        // A copy, so the plan stays valid when the action changes the state it was taken from.
        const MedicationPlan plan = cubit->state().plans.first();
        // Started without waiting, because the task stays open until the question is answered and
        // the answer comes from the click further down. Awaiting it here would never get that far.
        spawnReported(c.deleting ? shown->deleteMedication(plan) : shown->archive(plan));
        const QString answer =
            c.deleting ? (c.yes ? u"حذف دارو"_s : u"انصراف"_s) : (c.yes ? u"آرشیو شود"_s : u"انصراف"_s);
        AppButton *button = nullptr;
        // The question may appear some turns later, so the search is repeated. It goes by label
        // and visibility, which passes over a hidden button with the same text.
        ASSERT_TRUE(testing::pumpUntil([&] {
            for (AppButton *candidate : stack->host()->findChildren<AppButton *>()) {
                if (candidate->label() == answer && candidate->isVisible())
                    button = candidate;
            }
            return button != nullptr;
        }));
        button->click();
        // After a no there is no change to wait for, so the test pumps for a fixed span and then
        // checks that nothing happened.
        testing::pumpTurns(300);
        EXPECT_EQ(memory->writes, c.writes);
        EXPECT_EQ(memory->plans.size(), c.deleting && c.yes ? 0 : 1);
        EXPECT_EQ(cubit->state().message, c.message);
    }
}

TEST_F(MedicationsPageTest, APlanCardShowsOnlyWhatItHas)
{
    struct Case {
        const char *name;
        MedicationScheduleType type;
        bool reminder;
        bool logAction;
        std::optional<QString> instructions;
        std::optional<double> strength;
        QStringList menu;
        bool logShown;
        bool logEnabled;
    };
    // Two rules meet here. The schedule type decides whether the log button is shown, and the
    // callback decides whether it is enabled: an as-needed plan without a callback keeps a
    // disabled button. Without a reminder callback, both the chip and the menu entry are missing.
    const Case cases[] = {
        {"daily with reminder",
         MedicationScheduleType::daily,
         true,
         false,
         u"با غذا"_s,
         500.0,
         {u"edit"_s, u"reminder"_s, u"archive"_s, u"delete"_s},
         false,
         false},
        {"as needed, another day",
         MedicationScheduleType::asNeeded,
         false,
         false,
         std::nullopt,
         std::nullopt,
         {u"edit"_s, u"archive"_s, u"delete"_s},
         true,
         false},
        {"as needed, today",
         MedicationScheduleType::asNeeded,
         false,
         true,
         std::nullopt,
         std::nullopt,
         {u"edit"_s, u"archive"_s, u"delete"_s},
         true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MedicationPlan plan = testing::dailyPlan(u"m1"_s, u"s1"_s, {{8, 0}}, DateTime::local(2026, 12, 1));
        // The schedule is changed by copying its fields, setting the type and building a new
        // schedule from them.
        MedicationSchedule::Fields fields = plan.schedule.fields();
        fields.type = c.type;
        plan.schedule = MedicationSchedule(fields);
        plan.medication.instructions = c.instructions;
        plan.medication.strengthValue = c.strength;
        // The unit is set in every case, including those without a value, so the test also shows
        // that a unit alone produces no strength text.
        plan.medication.strengthUnit = u" mg "_s;
        MedicationPlanCard::Actions actions;
        actions.onEdit = [] {};
        if (c.reminder)
            actions.onReminder = [] {};
        if (c.logAction)
            actions.onLogAsNeeded = [] {};
        MedicationPlanCard card(plan, MedicationReminderMode::notification, actions);
        EXPECT_EQ(card.menuValues(), c.menu);
        EXPECT_EQ(card.reminderChip() != nullptr, c.reminder);
        EXPECT_EQ(card.instructionsText() != nullptr, c.instructions.has_value());
        EXPECT_EQ(card.findChild<AppText *>(u"medicationPlanStrength"_s) != nullptr, c.strength.has_value());
        ASSERT_EQ(card.logButton() != nullptr, c.logShown);
        if (c.logShown) {
            EXPECT_EQ(card.logButton()->isEnabled(), c.logEnabled);
            EXPECT_EQ(card.logButton()->fillColor(), primaryContainerColor(&card)) << "a tonal button";
        }
        EXPECT_EQ(card.doseText()->text(), u"۱ قرص"_s);
    }
}

// The grid keeps two answers apart: the present ids follow the last list at once, while the
// rendered ids may still hold an item that is collapsing.
TEST_F(MedicationsPageTest, TheGridCollapsesARemovedItemAndKeepsOneAddedBackInTime)
{
    struct Case {
        const char *name;
        bool reduceMotion;
    };
    for (const Case c : {Case{"with motion", false}, Case{"reduced motion", true}}) {
        SCOPED_TRACE(c.name);
        AppMotionPolicy::setPlatformReduceMotion(c.reduceMotion);
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(600, 600);
        auto *grid =
            new MedicationPlanGrid({{u"a"_s, new QLabel(u"a"_s)}, {u"b"_s, new QLabel(u"b"_s)}}, 10, {}, &window);
        grid->resize(600, 400);
        window.show();
        // Leaving b out removes it from the present ids straight away. With motion it is still
        // rendered, without motion it is gone.
        grid->setItems({{u"a"_s, new QLabel(u"a"_s)}});
        EXPECT_FALSE(grid->presentIds().contains(u"b"_s));
        EXPECT_EQ(grid->renderedIds().contains(u"b"_s), !c.reduceMotion) << "collapses before it leaves";
        // No events are pumped in between, so with motion b returns while it is still collapsing.
        // It must end up rendered once, in its place, and the old collapse must not take it away
        // later.
        grid->setItems({{u"a"_s, new QLabel(u"a"_s)}, {u"b"_s, new QLabel(u"b"_s)}});
        testing::pumpTurns(400);
        EXPECT_EQ(grid->renderedIds(), (QStringList{u"a"_s, u"b"_s}));
        EXPECT_EQ(grid->presentIds(), (QSet<QString>{u"a"_s, u"b"_s}));
        // A new item in front, one kept and one dropped: when the animations have run out, the
        // rendered order is that of the new list and b has left.
        grid->setItems({{u"c"_s, new QLabel(u"c"_s)}, {u"a"_s, new QLabel(u"a"_s)}});
        testing::pumpTurns(400);
        EXPECT_EQ(grid->renderedIds(), (QStringList{u"c"_s, u"a"_s}));
        EXPECT_TRUE(grid->presentIds().contains(u"c"_s));
    }
    AppMotionPolicy::setPlatformReduceMotion(true);
}

} // namespace
} // namespace vevuvi
