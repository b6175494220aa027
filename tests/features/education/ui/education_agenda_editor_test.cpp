// The agenda editor: the duration it reads, its own checks, the input it sends for each kind,
// the class's next occurrence and the kept time of an untouched class, the machine's failure,
// closing on success, the delete question, and the dialog or sheet it opens in.
#include "features/education/ui/education_agenda_editor.h"

#include "core/design_system/buttons/app_busy_button.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/persian_text.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Tests the agenda editor at three depths: its static parsing and date rules, editors made without
// a window, and editors opened in an overlay host. In the last two, save() runs the editor's own
// checks and then sends a mutation through the bloc to the repository, whose items are read back
// after settle(). An opened editor closes on success and acknowledges the mutation itself. With a
// bare editor the test has to add EducationMutationAcknowledged before it goes on to another save.
// This message belongs to the duration check, whose limits of 15 and 480 are both allowed.
const QString durationMessage = u"مدت هر جلسه باید بین ۱۵ تا ۴۸۰ دقیقه باشد."_s;

// Window tests call window() first, since `host` and `anchor` are null until then, and keep the
// returned widget for as long as they use either pointer.
class EducationAgendaEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        start();
    }
    // Makes an editor outside any overlay, so nothing closes it after a save. Passing `edited`
    // changes that item; without it a new item is made, and `kind` selects what it starts as.
    std::unique_ptr<EducationAgendaEditor> editor(std::optional<EducationAgendaItem> edited = std::nullopt,
                                                  std::optional<EducationAgendaKind> kind = std::nullopt)
    {
        return std::make_unique<EducationAgendaEditor>(bloc, clock, course(u"c1"_s, u"آمار"_s), std::move(edited),
                                                       kind);
    }
    // Types into a field as a person would, through its line editor's validator.
    static void type(AppTextField *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        // The old text goes first, so if the validator refuses the insert the field is left empty
        // and does not fall back to its earlier value.
        field->lineEdit()->del();
        field->lineEdit()->insert(text);
    }
    // A window of `width` with an overlay host over it.
    std::unique_ptr<QWidget> window(int width)
    {
        auto w = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(w.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Each call points `host` and `anchor` at the new window; the earlier pointers are not
        // kept.
        host = new OverlayHost(w.get());
        auto *content = new QWidget;
        host->setContent(content);
        layout->addWidget(host);
        w->resize(width, 900);
        w->show();
        // Lets the shown window take its size and layout before an editor is opened over it.
        testing::pumpTurns(10, 5);
        anchor = content;
        return w;
    }
    // Looks in the top surface alone, so it gives null while another surface, such as the delete
    // question, lies over the editor.
    EducationAgendaEditor *openEditor() const
    {
        OverlaySurface *top = host->topSurface();
        return top ? top->findChild<EducationAgendaEditor *>() : nullptr;
    }

    OverlayHost *host = nullptr;
    QWidget *anchor = nullptr;
};

TEST(EducationAgendaEditorParse, DurationReadsEveryDigitSetAndRefusesDecimals)
{
    // Latin, Persian and Arabic-Indic digits read alike and spaces around them are dropped. 0 is a
    // number here and is left to the range check, while an empty text, a sign, a letter or either
    // decimal mark gives no value. 7.5 must not turn into 7 or 75.
    const struct {
        QString text;
        std::optional<int> minutes;
    } cases[] = {
        {u"75"_s, 75},
        {u"۷۵"_s, 75},
        {u"٧٥"_s, 75},
        {u"۱۲۰"_s, 120},
        {u" 45 "_s, 45},
        {u"0"_s, 0},
        {QString(), std::nullopt},
        {u"7٫5"_s, std::nullopt},
        {u"7.5"_s, std::nullopt},
        {u"-5"_s, std::nullopt},
        {u"۷a"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationAgendaEditor::parseDuration(c.text), c.minutes) << c.text.toStdString();
}

TEST(EducationAgendaEditorOccurrence, AClassStartsAtItsNextChosenDayAfterNow)
{
    // Wednesday 2025-06-18 10:00.
    const DateTime now = DateTime::local(2025, 6, 18, 10, 0);
    // Days run from 1 for Monday to 7 for Sunday. At 9:00 the Wednesday slot has passed, so
    // Saturday the 21st comes before the next Wednesday. At 11:00 the same day still counts. A
    // slot at exactly 10:00 is not after `now` and moves a full week to the 25th.
    const struct {
        const char *name;
        int hour;
        int minute;
        QList<int> days;
        DateTime expected;
    } cases[] = {
        {"after today's time: the coming Saturday", 9, 0, {6, 3}, DateTime::local(2025, 6, 21, 9, 0)},
        {"before today's time: today", 11, 0, {6, 3}, DateTime::local(2025, 6, 18, 11, 0)},
        {"at the current minute: a week later", 10, 0, {3}, DateTime::local(2025, 6, 25, 10, 0)},
        {"Sunday", 8, 15, {7}, DateTime::local(2025, 6, 22, 8, 15)},
        {"Tuesday, across the week", 18, 30, {2}, DateTime::local(2025, 6, 24, 18, 30)},
    };
    for (const auto &c : cases) {
        // The date of the second argument is far from `now` on purpose: only its hour and minute
        // may count.
        const DateTime at =
            EducationAgendaEditor::nextClassOccurrence(now, DateTime::local(2024, 1, 1, c.hour, c.minute), c.days);
        EXPECT_TRUE(at.isAtSameMomentAs(c.expected)) << c.name << ": " << at.toIso8601String().toStdString();
    }
}

TEST_F(EducationAgendaEditorTest, OwnChecksStopTheSaveWithTheirMessage)
{
    // A row with `savedMinutes` expects the item to be stored, and a row without it expects the
    // save to be stopped. 14 and 481 are refused where 15 and 480 pass, so the limits belong to
    // the range. Digits typed in Persian or Arabic-Indic form are stored as the plain number 75.
    const struct {
        const char *name;
        EducationAgendaKind kind;
        QString title;
        QList<int> days;
        QString duration;
        QString titleError;
        QString weekdayError;
        QString durationError;
        std::optional<int> savedMinutes;
    } cases[] = {
        {"blank title", EducationAgendaKind::assignment, u"   "_s, {}, {}, u"عنوان را وارد کن."_s, {}, {}, {}},
        {"class without a day",
         EducationAgendaKind::classSession,
         u"کلاس"_s,
         {},
         u"60"_s,
         {},
         u"حداقل یک روز برگزاری را انتخاب کن."_s,
         {},
         {}},
        {"class of 0 minutes", EducationAgendaKind::classSession, u"کلاس"_s, {6}, u"0"_s, {}, {}, durationMessage, {}},
        {"class without minutes",
         EducationAgendaKind::classSession,
         u"کلاس"_s,
         {6},
         QString(),
         {},
         {},
         durationMessage,
         {}},
        {"class of 14 minutes",
         EducationAgendaKind::classSession,
         u"کلاس"_s,
         {6},
         u"14"_s,
         {},
         {},
         durationMessage,
         {}},
        {"class of 481 minutes",
         EducationAgendaKind::classSession,
         u"کلاس"_s,
         {6},
         u"481"_s,
         {},
         {},
         durationMessage,
         {}},
        {"class of a decimal",
         EducationAgendaKind::classSession,
         u"کلاس"_s,
         {6},
         u"7٫5"_s,
         {},
         {},
         durationMessage,
         {}},
        {"class of 15 minutes", EducationAgendaKind::classSession, u"کلاس"_s, {6}, u"15"_s, {}, {}, {}, 15},
        {"class of 480 minutes", EducationAgendaKind::classSession, u"کلاس"_s, {6}, u"480"_s, {}, {}, {}, 480},
        {"Persian digits", EducationAgendaKind::classSession, u"کلاس"_s, {6}, u"۷۵"_s, {}, {}, {}, 75},
        {"Arabic-Indic digits", EducationAgendaKind::classSession, u"کلاس"_s, {6}, u"٧٥"_s, {}, {}, {}, 75},
    };
    for (const auto &c : cases) {
        // Accepted rows leave their items in the repository, so each row is measured against the
        // count before it and not against zero.
        const qsizetype before = repository->setup.agendaItems.size();
        auto e = editor(std::nullopt, c.kind);
        type(e->titleField(), c.title);
        for (int day : c.days)
            e->toggleWeekday(day);
        // The duration is typed for a class alone; the assignment row has to be stopped by its
        // title.
        if (c.kind == EducationAgendaKind::classSession)
            type(e->durationField(), c.duration);
        e->save();
        settle();
        // An absent error is turned into an empty string, so one table column covers both cases.
        // All three are compared in each row, which also shows that one failed check does not
        // raise a second message.
        EXPECT_EQ(e->titleError().value_or(QString()), c.titleError) << c.name;
        EXPECT_EQ(e->weekdayError().value_or(QString()), c.weekdayError) << c.name;
        EXPECT_EQ(e->durationError().value_or(QString()), c.durationError) << c.name;
        if (c.savedMinutes) {
            // Stops the test here if nothing was added, because last() would otherwise read an
            // earlier row's item or an empty list.
            ASSERT_EQ(repository->setup.agendaItems.size(), before + 1) << c.name;
            const EducationAgendaItem &saved = repository->setup.agendaItems.last();
            EXPECT_EQ(saved.durationMinutes, c.savedMinutes) << c.name;
            EXPECT_EQ(saved.recurrence, EducationAgendaRecurrence::weekly) << c.name;
            EXPECT_EQ(saved.weekdays, c.days) << c.name;
            // Clears this row's finished mutation so that the next editor does not begin with its
            // success still in the state.
            bloc->add(EducationMutationAcknowledged{});
            settle();
        } else {
            EXPECT_EQ(repository->setup.agendaItems.size(), before) << c.name << ": nothing is sent";
        }
    }
}

TEST_F(EducationAgendaEditorTest, SwitchingAClassToAnAssignmentDropsItsErrorAndClassFields)
{
    auto e = editor(std::nullopt, EducationAgendaKind::classSession);
    type(e->titleField(), u"گزارش فصل"_s);
    e->toggleWeekday(6);
    // 5 minutes is below the limit, so the save fails and leaves an error for the switch of kind
    // to remove.
    type(e->durationField(), u"5"_s);
    e->save();
    ASSERT_EQ(e->durationError(), durationMessage);
    EXPECT_FALSE(e->classSection()->isHidden());

    // The first chip is the assignment.
    e->kindChips()[0]->click();
    EXPECT_EQ(e->kind(), EducationAgendaKind::assignment);
    EXPECT_FALSE(e->durationError().has_value());
    EXPECT_TRUE(e->classSection()->isHidden());
    EXPECT_EQ(e->titleField()->text(), u"گزارش فصل"_s);
    // Saturday and the 5 minutes were entered before the switch. The checks below show that
    // neither reaches the stored item and that the short duration no longer blocks the save.
    e->save();
    settle();
    ASSERT_EQ(repository->setup.agendaItems.size(), 1);
    const EducationAgendaItem &saved = repository->setup.agendaItems[0];
    EXPECT_EQ(saved.kind, EducationAgendaKind::assignment);
    EXPECT_FALSE(saved.durationMinutes.has_value());
    EXPECT_TRUE(saved.weekdays.isEmpty());
    EXPECT_EQ(saved.recurrence, EducationAgendaRecurrence::none);
    // A new item is set for one hour after the clock's time when no time is picked.
    EXPECT_TRUE(saved.scheduledAt.isAtSameMomentAs(clock->now().add(std::chrono::hours(1))));
}

TEST_F(EducationAgendaEditorTest, AnAssignmentTurnedIntoAClassAsksForADayFirst)
{
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, clock->now().add(std::chrono::hours(3)))};
    // SetUp started with an empty agenda, so start() runs again now that the item is in the
    // repository.
    start();
    auto e = editor(repository->setup.agendaItems[0]);
    EXPECT_EQ(e->saveButton()->label(), u"ذخیره تغییرات"_s);
    e->setKind(EducationAgendaKind::classSession);
    // The item's own date does not preselect a day; the user has to choose one before the class
    // can be saved.
    EXPECT_TRUE(e->selectedWeekdays().isEmpty());
    e->save();
    EXPECT_EQ(e->weekdayError(), u"حداقل یک روز برگزاری را انتخاب کن."_s);
    // The refusal happened in the editor, so no change was written.
    EXPECT_TRUE(repository->changes.isEmpty());
}

TEST_F(EducationAgendaEditorTest, AnUntouchedClassKeepsItsStoredTimeAndAMovedOneTakesItsNextOccurrence)
{
    // First held on Monday 2025-06-02 14:00, weekly on Monday and Saturday.
    const EducationAgendaItem stored =
        weeklyClass(u"k1"_s, u"c1"_s, u"کلاس اصلی"_s, DateTime::local(2025, 6, 2, 14, 0), {1, 6});
    repository->setup.agendaItems = {stored};
    start();

    auto e = editor(stored);
    // Only the title is touched. Working the time out again would move the class from 2 June to
    // Saturday 21 June at 14:00, so equality with the stored time shows it was left alone.
    type(e->titleField(), u"کلاس اصلی آمار"_s);
    e->save();
    settle();
    EducationAgendaItem saved = *repository->setup.agendaItemById(u"k1"_s);
    EXPECT_EQ(saved.title, u"کلاس اصلی آمار"_s);
    EXPECT_TRUE(saved.scheduledAt.isAtSameMomentAs(stored.scheduledAt));
    EXPECT_EQ(saved.durationMinutes, 90);
    // The first editor is not in an overlay and does not acknowledge on closing, so the test does
    // it before the second save.
    bloc->add(EducationMutationAcknowledged{});
    settle();

    // Built from the saved item, not from `stored`, so that it starts with the new title.
    auto moved = editor(saved);
    // The day is the same past Monday and only the time differs, which is enough to count as a
    // move.
    moved->setScheduledAt(DateTime::local(2025, 6, 2, 16, 30));
    moved->save();
    settle();
    saved = *repository->setup.agendaItemById(u"k1"_s);
    // From Wednesday 10:00 the next of Monday and Saturday at 16:30 is Saturday.
    EXPECT_TRUE(saved.scheduledAt.isAtSameMomentAs(DateTime::local(2025, 6, 21, 16, 30)));
}

TEST_F(EducationAgendaEditorTest, ARefusedSaveKeepsEveryInputAndShowsTheMachinesMessageUnderTheNote)
{
    auto w = window(800);
    // The call lasts as long as the editor is open, so it is started without waiting and the
    // editor is then looked up in the host.
    spawnReported(showEducationAgendaEditor(anchor, bloc, course(u"c1"_s, u"آمار"_s), std::nullopt,
                                            EducationAgendaKind::exam, clock));
    ASSERT_TRUE(testing::pumpUntil([&] { return openEditor() != nullptr; }));
    EducationAgendaEditor *e = openEditor();
    type(e->titleField(), u"میان‌ترم"_s);
    e->noteField()->setText(u"فصل ۱ تا ۳"_s);
    // Makes one write fail; the second save further down goes through with the same input.
    repository->failNextWrite = [] { throw ValidationException(u"این زمان پذیرفته نیست."_s); };
    // While saving, "افزودن" stays on the disabled button with a small ring in place of the check.
    int savingStates = 0;
    // The saving state is over by the time settle() returns, so the button is checked from inside
    // the change signal. With `e` as context the connection ends when the editor is destroyed.
    QObject::connect(bloc.get(), &StateMachineBase::changed, e, [&] {
        if (bloc->state().mutationStatus != EducationMutationStatus::saving)
            return;
        ++savingStates;
        EXPECT_TRUE(e->saveButton()->isBusy());
        // Visibility is asked relative to the button, so the answer does not depend on whether the
        // window around it is shown.
        EXPECT_TRUE(e->saveButton()->busyRing()->isVisibleTo(e->saveButton()));
        EXPECT_EQ(e->saveButton()->label(), u"افزودن"_s);
        EXPECT_FALSE(e->saveButton()->isEnabled());
    });
    e->save();
    settle();
    // Without this the test would pass even if the saving state never came and none of the checks
    // in the handler ran.
    EXPECT_GE(savingStates, 1);
    EXPECT_FALSE(e->saveButton()->isBusy());
    // The same object must still be on top: the failure neither closed the editor nor built a new
    // one, which would have lost the input.
    ASSERT_EQ(openEditor(), e);
    EXPECT_EQ(e->failureText(), u"این زمان پذیرفته نیست."_s);
    EXPECT_EQ(e->titleField()->text(), u"میان‌ترم"_s);
    EXPECT_EQ(e->noteField()->text(), u"فصل ۱ تا ۳"_s);
    EXPECT_EQ(e->kind(), EducationAgendaKind::exam);
    EXPECT_TRUE(e->saveButton()->hasAction());

    // The next try goes through and closes the editor, acknowledging the change.
    e->save();
    settle();
    ASSERT_TRUE(testing::pumpUntil([&] { return !host->hasModal(); }));
    ASSERT_EQ(repository->setup.agendaItems.size(), 1);
    EXPECT_EQ(repository->setup.agendaItems[0].note, u"فصل ۱ تا ۳"_s);
    // The return to idle shows that closing acknowledged the change. `e` is not used after the
    // editor has closed.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().mutationStatus == EducationMutationStatus::idle; }));
}

TEST_F(EducationAgendaEditorTest, DeletesOnlyAfterTheQuestionIsAnsweredWithDelete)
{
    repository->setup.agendaItems = {
        item(u"a1"_s, u"c1"_s, EducationAgendaKind::assignment, u"تمرین"_s, clock->now().add(std::chrono::hours(3)))};
    start();
    auto w = window(800);
    spawnReported(showEducationAgendaEditor(anchor, bloc, course(u"c1"_s, u"آمار"_s), repository->setup.agendaItems[0],
                                            std::nullopt, clock));
    ASSERT_TRUE(testing::pumpUntil([&] { return openEditor() != nullptr; }));
    EducationAgendaEditor *e = openEditor();
    // The refusal comes first, since confirming closes the editor and leaves no button to press
    // again. `e` is kept for both rounds because openEditor() gives null while the question is on
    // top.
    for (const bool confirm : {false, true}) {
        ASSERT_NE(e->deleteButton(), nullptr);
        e->deleteButton()->click();
        // The editor is one surface and the question over it is the second.
        ASSERT_TRUE(testing::pumpUntil([&] { return host->surfaceCount() == 2; }));
        auto *dialog = host->topSurface()->findChild<AppDialog *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), u"این مورد حذف شود؟"_s);
        AppButton *answer = nullptr;
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            // The answer is found by its label, delete when confirming and cancel otherwise, so
            // the order of the buttons does not matter.
            if (button->label() == (confirm ? u"حذف"_s : u"انصراف"_s))
                answer = button;
        }
        ASSERT_NE(answer, nullptr);
        answer->click();
        settle();
        if (!confirm) {
            // Cancelling takes away the question but leaves the editor open and the item stored,
            // ready for the second round.
            ASSERT_TRUE(testing::pumpUntil([&] { return host->surfaceCount() == 1; }));
            EXPECT_EQ(repository->setup.agendaItems.size(), 1);
        }
    }
    // After the confirmed deletion both the question and the editor are gone.
    ASSERT_TRUE(testing::pumpUntil([&] { return !host->hasModal(); }));
    EXPECT_TRUE(repository->setup.agendaItems.isEmpty());
}

// A chip that grows when ticked may push the last one onto a new line: the row gives it room.
TEST_F(EducationAgendaEditorTest, TickedDaysWrapTheRowAndEveryDayStaysShown)
{
    // 760 and 1300 open the dialog and 390 the sheet, so the row is tried at different widths.
    for (const int width : {760, 1300, 390}) {
        auto w = window(width);
        spawnReported(
            showEducationAgendaEditor(anchor, bloc, course(u"c1"_s, u"آمار"_s), std::nullopt, std::nullopt, clock));
        ASSERT_TRUE(testing::pumpUntil([&] { return openEditor() != nullptr; })) << width;
        EducationAgendaEditor *e = openEditor();
        testing::pumpTurns(10, 5);
        // The day chips belong to the class section, so the kind is set before any day is ticked.
        e->setKind(EducationAgendaKind::classSession);
        testing::pumpTurns(10, 5);
        for (const int day : {7, 2})
            e->toggleWeekday(day);
        const auto allShown = [&] {
            for (AppSelectionChip *chip : e->weekdayChips()) {
                const QWidget *row = chip->parentWidget();
                // A chip can count as visible and still be cut off by its row. Its geometry is in
                // the row's coordinates, so it has to lie inside the row's own rectangle.
                if (!chip->isVisible() || !row->rect().contains(chip->geometry()))
                    return false;
            }
            return true;
        };
        // Once the grown chips are laid out.
        testing::pumpTurns(30, 5);
        EXPECT_TRUE(allShown()) << width;
        // Closes the editor while its window still exists; `w` is destroyed at the end of each
        // pass.
        host->dismissAll();
        testing::pumpTurns(10, 5);
    }
}

TEST_F(EducationAgendaEditorTest, OpensAsADialogWithItsHeadingFrom760AndAsASheetBelow)
{
    // 759 and 760 stand on either side of the switch, so an error of one pixel in the limit would
    // show.
    const struct {
        int width;
        bool dialog;
    } cases[] = {{760, true}, {1300, true}, {759, false}, {390, false}};
    for (const auto &c : cases) {
        auto w = window(c.width);
        spawnReported(
            showEducationAgendaEditor(anchor, bloc, course(u"c1"_s, u"آمار"_s), std::nullopt, std::nullopt, clock));
        ASSERT_TRUE(testing::pumpUntil([&] { return openEditor() != nullptr; })) << c.width;
        EducationAgendaEditor *e = openEditor();
        auto *sheet = host->topSurface()->findChild<BottomSheetContainer *>();
        EXPECT_EQ(sheet == nullptr, c.dialog) << c.width;
        // The dialog carries its heading inside the editor. In a sheet the container's title takes
        // that place and heading() is null, so the text does not appear twice.
        EXPECT_EQ(e->heading() != nullptr, c.dialog) << c.width;
        if (sheet)
            EXPECT_EQ(sheet->title(), u"افزودن به آمار"_s);
        EXPECT_EQ(EducationAgendaEditor::headingFor(course(u"c1"_s, u"آمار"_s), false), u"افزودن به آمار"_s);
        EXPECT_EQ(e->saveButton()->label(), u"افزودن"_s);
        // A new item has nothing to delete yet, so there is no button at all.
        EXPECT_EQ(e->deleteButton(), nullptr);
        host->dismissAll();
        testing::pumpTurns(10, 5);
    }
    // Opening and dismissing the editor at four widths wrote nothing to the repository.
    EXPECT_TRUE(repository->changes.isEmpty());
}

} // namespace
} // namespace vevuvi
