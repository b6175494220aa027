// The medication sheets: the reminder sheet keeps what it does not show, the editor refuses a
// bad step without saving, the history list builds only the rows in view, and both lists change
// only after their action answered true.
#include "features/medications/ui/sheets/medication_editor_sheet.h"
#include "features/medications/ui/sheets/medication_history_sheet.h"
#include "features/medications/ui/sheets/medication_reminder_sheet.h"
#include "features/medications/ui/sheets/medication_sheet_parts.h"

#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/pending_answer.h"
#include "support/row_lines.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace sheets = medication_sheets;

// Builds a daily plan with one dose at 08:00. The schedule id is derived from the medication id,
// so "m1" gives "s-m1" and two plans made for one list clash in neither id.
MedicationPlan planNamed(const QString &id, const QString &name)
{
    Medication m;
    m.id = id;
    m.name = name;
    m.form = MedicationForm::tablet;
    m.doseUnit = u"قرص"_s;
    return MedicationPlan{m, MedicationSchedule({.id = u"s-"_s + id,
                                                 .medicationId = id,
                                                 .type = MedicationScheduleType::daily,
                                                 .startDate = DateTime::local(2025, 6, 1),
                                                 .times = {{8, 0}}})};
}

// Plays the save action of the reminder sheet. The closure from save() keeps a pointer to this
// object, so a Recorder must still be alive whenever the action is called.
struct Recorder {
    QList<MedicationReminderSettings> saved;
    // Read when the action runs, not when save() hands it out, so a test may set it at any point
    // before the sheet saves.
    bool answer = true;

    MedicationSaveReminderSettings save()
    {
        return [this](MedicationReminderSettings s) -> QCoro::Task<bool> {
            // Recorded before the answer is given, so a refused save counts in saved too.
            saved << s;
            co_return answer;
        };
    }
};

// 45 minutes is a stored value that no chip offers. The sheet must neither mark a chip as if it
// were chosen nor round the value to one it can show.
TEST(MedicationReminderSheetTest, UnlistedFollowUpSelectsNoChipAndSavesUnchanged)
{
    MedicationReminderSettings stored = MedicationReminderSettings::defaults(u"m1"_s);
    stored.mode = MedicationReminderMode::notification;
    stored.followUpEnabled = true;
    stored.followUpMinutes = 45;
    stored.playSound = false;
    Recorder recorder;
    MedicationReminderSheet sheet(stored, planNamed(u"m1"_s, u"آموکسی‌سیلین"_s), recorder.save());
    for (AppSelectionChip *chip : sheet.followUpChips())
        EXPECT_FALSE(chip->isSelected()) << chip->text().toStdString();
    // Going to off and back must not reset what depends on the mode: the 45 minutes and the muted
    // sound have to survive the round trip.
    sheet.chooseMode(MedicationReminderMode::off);
    sheet.chooseMode(MedicationReminderMode::notification);
    // The recorder answers without suspending, so the save is expected to have reached it by the
    // next line, with no turn of the event loop between.
    spawnBestEffort(sheet.save());
    ASSERT_EQ(recorder.saved.size(), 1);
    // Compares the whole settings object, so a field the sheet does not show would also fail the
    // test if it were lost.
    EXPECT_EQ(recorder.saved.first(), stored);
}

// Two sheets cover the two ways to meet the alarm mode: tapped by the user, where the mode must
// stay off, and already stored, where the tile is marked selected though it is unavailable.
TEST(MedicationReminderSheetTest, AlarmCannotBeChosenButStoredAlarmShowsSelected)
{
    MedicationReminderSettings stored = MedicationReminderSettings::defaults(u"m1"_s);
    Recorder recorder;
    {
        MedicationReminderSheet sheet(stored, planNamed(u"m1"_s, u"دارو"_s), recorder.save());
        // The sheet is never shown in this test, so isVisible() would be false for every child.
        // isHidden() reads the explicit hidden state and still tells the options apart.
        EXPECT_TRUE(sheet.options()->isHidden());
        for (medication_sheets::ChoiceTile *tile : sheet.modeTiles()) {
            if (tile->title() == u"آلارم"_s)
                tile->tap();
        }
        EXPECT_EQ(sheet.values().mode, MedicationReminderMode::off);
    }
    stored.mode = MedicationReminderMode::alarm;
    MedicationReminderSheet sheet(stored, planNamed(u"m1"_s, u"دارو"_s), recorder.save());
    for (medication_sheets::ChoiceTile *tile : sheet.modeTiles()) {
        if (tile->title() == u"آلارم"_s) {
            EXPECT_TRUE(tile->isSelected());
            EXPECT_FALSE(tile->isAvailable());
        }
    }
    EXPECT_TRUE(sheet.soundSwitch()->parentWidget()->isHidden());
}

// One save and its expected outcome: the stored mode, what the save action answers, and whether
// the sheet should be gone afterwards. The last two differ in the off case alone.
struct CloseCase {
    const char *name;
    MedicationReminderMode mode;
    bool answer;
    bool closes;
};

class MedicationReminderCloseTest : public ::testing::TestWithParam<CloseCase> {};

// The sheet closes after a save that took effect, and always after saving "off".
TEST_P(MedicationReminderCloseTest, ClosesOnSuccessOrOff)
{
    QWidget window;
    window.resize(390, 844);
    auto *host = new OverlayHost(&window);
    host->setGeometry(window.rect());
    // Set before show(), so Qt lays the window out and treats it as visible without putting it on
    // the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    MedicationReminderSettings stored = MedicationReminderSettings::defaults(u"m1"_s);
    stored.mode = GetParam().mode;
    Recorder recorder;
    recorder.answer = GetParam().answer;
    // The outer optional says whether show() has finished, the inner one is its own answer. An
    // open sheet leaves result empty; one closed by a save leaves it holding optional(true).
    std::optional<std::optional<bool>> result;
    // The coroutine reaches its captures through the closure, so the lambda is kept in a named
    // local that lives until the end of the test. Called as a temporary, it would leave them
    // dangling after the first suspension.
    auto open = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<bool>> shown =
            MedicationReminderSheet::show(host, recorder.save(), stored, planNamed(u"m1"_s, u"دارو"_s));
        result = co_await std::move(shown);
    };
    spawnBestEffort(open());
    QApplication::processEvents();
    auto *sheet = host->findChild<MedicationReminderSheet *>();
    ASSERT_NE(sheet, nullptr);
    spawnBestEffort(sheet->save());
    testing::pumpTurns();
    // Holds in all cases: saving "off" goes through the action as well, and a refusal is not tried
    // again.
    EXPECT_EQ(recorder.saved.size(), 1);
    EXPECT_EQ(result.has_value(), GetParam().closes);
    if (GetParam().closes) {
        // Also true for the off case, where the action answered false: the caller of show() still
        // gets true.
        EXPECT_EQ(*result, std::optional(true));
    } else {
        // A refused save leaves the sheet open. Dismissing it here lets the waiting coroutine
        // finish while result, which it writes to, still exists.
        host->dismissAll();
        testing::pumpTurns();
    }
}

// The options fade in and out as reminders are switched on and off, at once under reduced motion.
TEST(MedicationReminderSheetTest, TheOptionsFadeInAndOutUnlessMotionIsReduced)
{
    // The motion policy is static, so it is set before a sheet is built and applies to every
    // widget in the process, not just to this sheet.
    AppMotionPolicy::setFollowApplicationState(false);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "with motion");
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        Recorder recorder;
        MedicationReminderSheet sheet(MedicationReminderSettings::defaults(u"m1"_s), planNamed(u"m1"_s, u"دارو"_s),
                                      recorder.save());
        sheet.setAttribute(Qt::WA_DontShowOnScreen);
        // Qualified because the sheet declares its own static show() with other parameters, which
        // hides the one inherited from QWidget.
        sheet.QWidget::show();
        ASSERT_TRUE(sheet.options()->isHidden());
        sheet.chooseMode(MedicationReminderMode::notification);
        EXPECT_FALSE(sheet.options()->isHidden());
        // No animation time has passed yet. With motion the options are already unhidden but at
        // presence 0.0; under reduced motion they start at 1.0.
        EXPECT_DOUBLE_EQ(sheet.options()->presence(), reduced ? 1.0 : 0.0);
        // The fade is advanced in two steps of 100 ms: the first lands inside the 190 ms, the
        // second brings the total to 200 ms, just past its end.
        testing::advanceAnimations(std::chrono::milliseconds(100));
        if (!reduced)
            EXPECT_GT(sheet.options()->presence(), 0.0) << "half way in";
        testing::advanceAnimations(std::chrono::milliseconds(100));
        EXPECT_DOUBLE_EQ(sheet.options()->presence(), 1.0) << "in within 190 ms";
        sheet.chooseMode(MedicationReminderMode::off);
        // With motion the options must stay unhidden while they fade out, so isHidden() is false
        // right after the switch. Under reduced motion they are hidden at once, hence the
        // comparison with the flag itself.
        EXPECT_EQ(sheet.options()->isHidden(), reduced);
        testing::advanceAnimations(std::chrono::milliseconds(200));
        EXPECT_TRUE(sheet.options()->isHidden());
    }
    // The last pass leaves the flag true. Without this reset, later tests in the same process
    // would run with reduced motion.
    AppMotionPolicy::setPlatformReduceMotion(false);
}

// The sheet grows as its options appear (a mode with reminders, the follow-up chips): at every
// window class the save button can be reached whole, inside the window, scrolled to when the
// sheet is taller than the room it has.
TEST(MedicationReminderSheetTest, TheSaveButtonStaysWholeAsTheOptionsAppear)
{
    // The last two sizes share a width and differ in height, so the wide layout is tried both with
    // more room and with less.
    for (const QSize size : {QSize(390, 844), QSize(900, 700), QSize(1300, 900), QSize(1300, 640)}) {
        // Packs the size into one number for the failure message: 390 by 844 reads as 3900844.
        SCOPED_TRACE(size.width() * 10000 + size.height());
        QWidget window;
        window.resize(size);
        auto *host = new OverlayHost(&window);
        host->setGeometry(window.rect());
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        Recorder recorder;
        // The lambda is a temporary that dies with this statement, so it captures nothing. Host
        // and action are passed as parameters, which are kept in the coroutine frame across
        // suspensions.
        spawnBestEffort([](OverlayHost *host, MedicationSaveReminderSettings save) -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> shown = MedicationReminderSheet::show(
                host, std::move(save), MedicationReminderSettings::defaults(u"m1"_s), planNamed(u"m1"_s, u"دارو"_s));
            co_await std::move(shown);
        }(host, recorder.save()));
        testing::pumpTurns();
        auto *sheet = host->findChild<MedicationReminderSheet *>();
        ASSERT_NE(sheet, nullptr);
        for (sheets::ChoiceTile *tile : sheet->findChildren<sheets::ChoiceTile *>()) {
            // Tiles carry their mode as a property, so the right one is found without depending on
            // its title.
            if (tile->property("mode").toInt() == int(MedicationReminderMode::notification))
                tile->tap();
        }
        testing::pumpTurns();
        // Well past the 190 ms fade, so the options are fully in before their switches are looked
        // up.
        testing::advanceAnimations(std::chrono::milliseconds(400));
        AppSwitch *followUp = nullptr;
        for (AppSwitch *toggle : sheet->findChildren<AppSwitch *>()) {
            // isVisibleTo() ignores switches inside a hidden part of the sheet. Of the rest, the
            // first one found is kept.
            if (!followUp && toggle->isVisibleTo(sheet))
                followUp = toggle;
        }
        ASSERT_NE(followUp, nullptr);
        // This makes the sheet grow once more. The events pumped next let the layout settle, since
        // a position read earlier would belong to the shorter sheet.
        followUp->setChecked(true);
        testing::pumpTurns();
        AppButton *save = nullptr;
        for (AppButton *button : sheet->findChildren<AppButton *>()) {
            if (button->text().contains(u"ذخیره"_s))
                save = button;
        }
        ASSERT_NE(save, nullptr);
        QScrollArea *scroll = nullptr;
        // The scroll area is an ancestor of the sheet, not a child, so the search climbs the
        // parents and stops at the nearest one.
        for (QWidget *w = sheet; w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        ASSERT_NE(scroll, nullptr);
        // With zero margins the view scrolls no further than needed to bring the button in, so the
        // check below gets no slack from extra scrolling.
        scroll->ensureWidgetVisible(save, 0, 0);
        testing::pumpTurns();
        // The button, viewport and panel are all brought into window coordinates, since
        // containment means nothing between rectangles of different origins. The checks then nest:
        // the button inside the viewport, and the viewport inside both panel and window.
        const QRect button(save->mapTo(&window, QPoint()), save->size());
        const QRect viewport(scroll->viewport()->mapTo(&window, QPoint()), scroll->viewport()->size());
        EXPECT_TRUE(viewport.contains(button)) << "button " << button.top() << "-" << button.bottom() << " viewport "
                                               << viewport.top() << "-" << viewport.bottom();
        const QRect panel(host->topSurface()->panelGeometry().topLeft() + host->mapTo(&window, QPoint()),
                          host->topSurface()->panelGeometry().size());
        EXPECT_TRUE(panel.contains(viewport)) << "viewport " << viewport.top() << "-" << viewport.bottom() << " panel "
                                              << panel.top() << "-" << panel.bottom();
        EXPECT_TRUE(window.rect().contains(viewport))
            << "viewport " << viewport.top() << "-" << viewport.bottom() << " window " << size.height();
        // Closes the sheet before the window of this pass is destroyed, so the coroutine awaiting
        // it can finish first.
        host->dismissAll();
        testing::pumpTurns();
    }
}

// The generator uses the case name as the test suffix, as in
// ClosesOnSuccessOrOff/NotificationStored. GoogleTest needs these names to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationReminderCloseTest,
    ::testing::Values(CloseCase{"NotificationStored", MedicationReminderMode::notification, true, true},
                      CloseCase{"NotificationRefused", MedicationReminderMode::notification, false, false},
                      CloseCase{"StoredAlarmRefused", MedicationReminderMode::alarm, false, false},
                      CloseCase{"OffClosesEvenOnFailure", MedicationReminderMode::off, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Plays the save action of the editor and accepts everything. It keeps the draft and the mode but
// drops the plan argument, so tests cannot check that one here. Like Recorder, it must outlive the
// action it hands out.
struct DraftRecorder {
    QList<std::pair<MedicationDraft, MedicationReminderMode>> saved;

    MedicationSaveDraft save()
    {
        return [this](MedicationDraft d, std::optional<MedicationPlan>, MedicationReminderMode m) -> QCoro::Task<bool> {
            saved.append({d, m});
            co_return true;
        };
    }
};

// Steps count from 0, so two calls of next() reach the schedule step, 2. The third must stay there
// and show the error, because the stored mode is an alarm.
TEST(MedicationEditorSheetTest, StoredAlarmStopsTheScheduleStepAndNothingIsSaved)
{
    MedicationReminderSettings settings = MedicationReminderSettings::defaults(u"m1"_s);
    settings.mode = MedicationReminderMode::alarm;
    DraftRecorder recorder;
    MedicationEditorSheet sheet(recorder.save(), planNamed(u"m1"_s, u"متفورمین"_s), settings,
                                DateTime::local(2025, 6, 15, 10, 0));
    sheet.next();
    sheet.next();
    EXPECT_EQ(sheet.step(), 2);
    sheet.next();
    EXPECT_EQ(sheet.step(), 2);
    EXPECT_EQ(sheet.shownError(), u"آلارم دارو روی این دستگاه در دسترس نیست."_s);
    // Jumping to the last step goes around the check made when leaving step 2. The save itself
    // must therefore refuse the alarm as well.
    sheet.goToStep(3);
    sheet.next();
    EXPECT_TRUE(recorder.saved.isEmpty());
}

TEST(MedicationEditorSheetTest, TypedAmountIsCheckedAndSavedParsed)
{
    DraftRecorder recorder;
    MedicationEditorSheet sheet(recorder.save(), std::nullopt, std::nullopt, DateTime::local(2025, 6, 15, 10, 0));
    sheet.nameField()->setText(u"ویتامین D"_s);
    sheet.next();
    // Zero is a readable number but not a valid amount, so the editor stays on step 1 and shows
    // the error.
    sheet.amountField()->setText(u"0"_s);
    sheet.next();
    EXPECT_EQ(sheet.step(), 1);
    EXPECT_EQ(sheet.shownError(), u"مقدار مصرف معتبر وارد کن."_s);
    // Persian digits with the Arabic decimal separator, to be parsed as 2.5. The three calls after
    // it go from step 1 to 2, from 2 to 3, and then save from 3.
    sheet.amountField()->setText(u"۲٫۵"_s);
    sheet.next();
    sheet.next();
    sheet.next();
    ASSERT_EQ(recorder.saved.size(), 1);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(recorder.saved.first().first.doseAmount, 2.5);
    EXPECT_EQ(recorder.saved.first().first.name, u"ویتامین D"_s);
    // No reminder settings were passed in, and the mode saved with the draft is then off.
    EXPECT_EQ(recorder.saved.first().second, MedicationReminderMode::off);
}

TEST(MedicationEditorSheetTest, WhileSavingTheLabelStaysBesideARingAndAFailureHandsTheButtonBack)
{
    // Holds the save open until the test completes it, which makes the busy state observable. Its
    // shown counter tells how often the action was called.
    testing::PendingAnswer<bool> pending;
    MedicationEditorSheet sheet(
        [&pending](MedicationDraft, std::optional<MedicationPlan>, MedicationReminderMode) { return pending.wait(); },
        std::nullopt, std::nullopt, DateTime::local(2025, 6, 15, 10, 0));
    sheet.nameField()->setText(u"ویتامین D"_s);
    sheet.goToStep(3);
    sheet.next();
    testing::pumpTurns();
    ASSERT_EQ(pending.shown, 1);
    AppBusyButton *primary = sheet.primaryButton();
    EXPECT_TRUE(primary->isBusy());
    EXPECT_EQ(primary->label(), u"ذخیره دارو"_s);
    EXPECT_FALSE(primary->isEnabled());
    // A second press while the first save is pending must not call the action again, so the
    // counter stays at 1.
    sheet.next();
    EXPECT_EQ(pending.shown, 1) << "one save at a time";
    // After a refusal the editor stays on the last step with the typed name intact, and the same
    // button can be pressed again.
    pending.answer.complete(false);
    testing::pumpTurns();
    EXPECT_EQ(sheet.step(), 3);
    EXPECT_FALSE(primary->isBusy());
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(sheet.nameField()->text(), u"ویتامین D"_s);
}

// Each form chip of the editor shows its own bundled icon: a form is told apart by its glyph.
TEST(MedicationEditorSheetTest, EveryFormChipHasItsOwnBundledIcon)
{
    DraftRecorder recorder;
    MedicationEditorSheet sheet(recorder.save(), std::nullopt, std::nullopt, DateTime::local(2025, 6, 15, 10, 0));
    QSet<QString> icons;
    int chips = 0;
    for (const AppSelectionChip *chip : sheet.findChildren<AppSelectionChip *>()) {
        // The editor may hold other selection chips; those without a "form" property are not
        // counted.
        if (!chip->property("form").isValid())
            continue;
        ++chips;
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(chip->iconName().has_value());
        SCOPED_TRACE(chip->iconName()->toStdString());
        EXPECT_TRUE(AppIcons::exists(*chip->iconName()));
        icons.insert(*chip->iconName());
    }
    EXPECT_EQ(chips, 8);
    // The set folds duplicates, so two forms sharing one icon would give 7 icons for 8 chips.
    EXPECT_EQ(icons.size(), chips);
}

// The form chips read from the start edge, the right one in right-to-left, on every line they wrap to.
TEST(MedicationEditorSheetTest, FormChipsReadFromTheRightEdgeOnEveryLine)
{
    DraftRecorder recorder;
    MedicationEditorSheet sheet(recorder.save(), std::nullopt, std::nullopt, DateTime::local(2025, 6, 15, 10, 0));
    sheet.setLayoutDirection(Qt::RightToLeft);
    // Called through the base class so that name lookup starts at QWidget and passes over anything
    // named show in the sheet.
    static_cast<QWidget &>(sheet).show();
    // A narrow and a wide sheet, so that the chips are checked under different wrapping.
    for (const int width : {390, 900}) {
        sheet.resize(width, 800);
        testing::pumpTurns();
        const QWidget *row = nullptr;
        for (const AppSelectionChip *chip : sheet.findChildren<AppSelectionChip *>())
            if (chip->property("form").isValid())
                row = chip->parentWidget();
        ASSERT_NE(row, nullptr);
        const QList<int> gaps = testing::lineStartGaps(row);
        // Without this check an empty result would pass, since it equals the empty list of zeros
        // built below.
        ASSERT_FALSE(gaps.isEmpty());
        // Every gap must be 0, so the expected list has as many zeros as there are gaps: three
        // gaps are compared with 0, 0, 0.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

// Makes count logs of one medication, newest first and one hour apart: log-0 is at 08:00 on 15
// June, log-3 at 05:00, log-9 at 23:00 the day before. The status is left at its default, which
// the row tests expect to read as taken.
QList<MedicationDoseLog> logs(int count)
{
    QList<MedicationDoseLog> list;
    for (int i = 0; i < count; ++i) {
        MedicationDoseLog log;
        log.id = u"log-%1"_s.arg(i);
        log.medicationId = u"m1"_s;
        log.scheduledAt = DateTime::local(2025, 6, 15, 8, 0).add(std::chrono::hours(-i));
        log.loggedAt = *log.scheduledAt;
        log.medicationName = u"دارو"_s;
        list << log;
    }
    return list;
}

// A list of 1000 logs in a sheet 600 pixels high must build fewer than 20 rows, both at the top
// and after a jump to the end. The second bound shows that rows scrolled away are dropped instead
// of piling up.
TEST(MedicationHistorySheetTest, BuildsOnlyTheRowsInView)
{
    MedicationHistorySheet sheet(logs(1000), {});
    sheet.resize(400, 600);
    sheet.QWidget::show();
    QApplication::processEvents();
    const int built = int(sheet.list()->builtRows().size());
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 20);
    // No events are processed after the jump, so the list has to build the new rows as the scroll
    // bar moves. Rows count from 0, which makes 999 the last.
    sheet.list()->verticalScrollBar()->setValue(sheet.list()->verticalScrollBar()->maximum());
    EXPECT_TRUE(sheet.list()->builtRows().contains(999));
    EXPECT_LT(int(sheet.list()->builtRows().size()), 20);
}

// A change applied to a common base log, with the two full texts the row must then show: what was
// taken and when.
struct HistoryRowCase {
    const char *name;
    std::function<void(MedicationDoseLog &)> change;
    QString what;
    QString when;
};

class MedicationHistoryRowTest : public ::testing::TestWithParam<HistoryRowCase> {};

TEST_P(MedicationHistoryRowTest, NamesDoseStatusAndTime)
{
    MedicationDoseLog log = logs(1).first();
    log.doseAmount = 0.5;
    log.doseUnit = u"قرص"_s;
    // Applied after the base values, so a case can override any of them.
    GetParam().change(log);
    MedicationHistorySheet sheet({log}, {});
    sheet.resize(400, 600);
    sheet.QWidget::show();
    QApplication::processEvents();
    // Stops the test if the row was not built, because value(0) would then give a null pointer to
    // search in.
    ASSERT_TRUE(sheet.list()->builtRows().contains(0));
    QStringList texts;
    for (const AppText *text : sheet.list()->builtRows().value(0)->findChildren<AppText *>())
        texts << text->text();
    // Looks for a text equal to the whole line, so a missing or extra part fails. The message
    // lists every text found in the row.
    EXPECT_TRUE(texts.contains(GetParam().what)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(GetParam().when)) << texts.join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MedicationHistoryRowTest,
    ::testing::Values(HistoryRowCase{"ScheduledWithStrength",
                                     [](MedicationDoseLog &l) {
                                         // Strength is optional in the line. Here "۵۰۰ mg" goes
                                         // between dose and status; the next case sets none and
                                         // the part disappears together with its separator.
                                         l.strengthValue = 500;
                                         l.strengthUnit = u"mg"_s;
                                     },
                                     u"۰٫۵ قرص · ۵۰۰ mg · مصرف شد"_s, u"۲۵ خرداد · ۰۸:۰۰"_s},
                      HistoryRowCase{"SkippedWithoutStrength",
                                     [](MedicationDoseLog &l) { l.status = MedicationDoseStatus::skipped; },
                                     u"۰٫۵ قرص · مصرف نشد"_s, u"۲۵ خرداد · ۰۸:۰۰"_s},
                      HistoryRowCase{"AsNeededShowsTakenTime",
                                     [](MedicationDoseLog &l) {
                                         l.kind = MedicationDoseLogKind::asNeeded;
                                         // A dose taken as needed has no scheduled time, so the
                                         // row falls back on takenAt. Taken and logged times
                                         // differ by five minutes to prove which is used: 22:15 is
                                         // expected, not 22:20.
                                         l.scheduledAt.reset();
                                         l.takenAt = DateTime::local(2025, 6, 14, 22, 15);
                                         l.loggedAt = DateTime::local(2025, 6, 14, 22, 20);
                                     },
                                     u"۰٫۵ قرص · مصرف شد"_s, u"۲۴ خرداد · ۲۲:۱۵ · در صورت نیاز"_s}),
    [](const auto &info) { return std::string(info.param.name); });

// The action's answer and how many entries remain of a list that starts with one: 0 after true, 1
// after false.
struct ListCase {
    const char *name;
    bool answer;
    int left;
};

class MedicationSheetListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MedicationSheetListTest, HistoryDeleteChangesTheListOnlyOnTrue)
{
    const bool answer = GetParam().answer;
    MedicationHistorySheet sheet(logs(1), [answer](MedicationDoseLog) -> QCoro::Task<bool> { co_return answer; });
    // The action answers without suspending, so the list is checked right after the call.
    spawnBestEffort(sheet.deleteLog(sheet.logs().first()));
    EXPECT_EQ(sheet.logs().size(), GetParam().left);
    EXPECT_EQ(sheet.showsEmptyState(), GetParam().left == 0);
    // The id that marks a deletion under way must be cleared after a failure too, not just after a
    // success.
    EXPECT_FALSE(sheet.deletingId());
}

// The action has run once by the time restore() is checked, with no confirmation given in between,
// and this holds whether the answer is true or false.
TEST_P(MedicationSheetListTest, ArchiveRestoreAsksNothingAndChangesTheListOnlyOnTrue)
{
    const bool answer = GetParam().answer;
    int restored = 0;
    MedicationArchiveSheet sheet({planNamed(u"m1"_s, u"دارو"_s)},
                                 [&restored, answer](MedicationPlan) -> QCoro::Task<bool> {
                                     ++restored;
                                     co_return answer;
                                 },
                                 {});
    spawnBestEffort(sheet.restore(sheet.plans().first()));
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(sheet.plans().size(), GetParam().left);
    EXPECT_FALSE(sheet.restoringId());
}

// The first of two restores is held open. Until it is answered, all restore and delete buttons are
// disabled, and afterwards the remaining row must be usable again.
TEST(MedicationArchiveSheetTest, ARestoreUnderWayDisablesEveryRowAndShowsProgressOnItsOwn)
{
    testing::PendingAnswer<bool> pending;
    MedicationArchiveSheet sheet({planNamed(u"m1"_s, u"اول"_s), planNamed(u"m2"_s, u"دوم"_s)},
                                 [&pending](MedicationPlan) { return pending.wait(); }, {});
    spawnBestEffort(sheet.restore(sheet.plans().first()));
    testing::pumpTurns();
    const auto restores = sheet.findChildren<AppButton *>(u"archive-restore"_s);
    ASSERT_EQ(restores.size(), 2);
    for (const AppButton *button : restores) {
        EXPECT_FALSE(button->isEnabled());
        // The row is known by the property on the button's parent: the m1 button must be loading,
        // while the m2 button is disabled without showing progress.
        EXPECT_EQ(button->isLoading(), button->parentWidget()->property("medicationId") == u"m1"_s);
    }
    for (const QWidget *remove : sheet.findChildren<QWidget *>(u"archive-delete"_s))
        EXPECT_FALSE(remove->isEnabled());
    pending.answer.complete(true);
    testing::pumpTurns();
    EXPECT_EQ(sheet.plans().size(), 1);
    // Looked up afresh, because the earlier pointers include the button of the row that has just
    // left the list.
    const auto left = sheet.findChildren<AppButton *>(u"archive-restore"_s);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first()->isEnabled());
    EXPECT_FALSE(left.first()->isLoading());
    EXPECT_EQ(left.first()->fillColor(), primaryContainerColor(left.first())) << "a tonal restore";
}

// Both list tests, the history deletion and the archive restore, run once with each of these
// answers.
INSTANTIATE_TEST_SUITE_P(Cases, MedicationSheetListTest,
                         ::testing::Values(ListCase{"Done", true, 0}, ListCase{"Failed", false, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
