// The packing list and its item sheet: progress and the required line, the category filter,
// ticking (never while saving), and the sheet's start values, blank name and close button.
#include "features/travel/ui/travel_checklist_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"

#include "../../../core/design_system/overlay/overlay_fixture.h"
#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "core/design_system/overlay/overlay_host.h"
#include "support/lazy_rows.h"
#include "support/pending_answer.h"
#include "support/widget_events.h"
#include "travel_screens_fixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the packing list from its pure text functions, through the item sheet, up to the whole
// page over stored or scripted travel. Page tests first put rows in place with packing(), then
// open the page, and wait with pumpUntil where a change has to travel through the store and back.
// The sheet and the delete question are replaced by functions that record what they were asked.
// This helper makes an item with only the two flags that the progress and required lines depend
// on.
TravelChecklistItem itemOf(bool packed, bool required)
{
    TravelChecklistItem item;
    item.isPacked = packed;
    item.isRequired = required;
    return item;
}

TEST(TravelChecklistTexts, ProgressPercentAndTheRequiredLine)
{
    struct Case {
        QList<TravelChecklistItem> items;
        QString progress;
        int percent;
        std::optional<QString> required;
    };
    // Percentages are rounded, not cut: 2 of 3 is 66.7 and becomes 67, and 1 of 8 is 12.5 and
    // becomes 13. An empty list gives 0 rather than a division by zero. The required line is
    // absent when no item is required, counts only required items that are unpacked, and reports
    // all ready even if an optional item is still open.
    const Case cases[] = {
        {{}, u"هنوز موردی ثبت نشده"_s, 0, std::nullopt},
        {{itemOf(true, false), itemOf(false, false), itemOf(false, false)}, u"۱ از ۳ مورد آماده"_s, 33, std::nullopt},
        {{itemOf(true, false), itemOf(true, false), itemOf(false, false)}, u"۲ از ۳ مورد آماده"_s, 67, std::nullopt},
        {{itemOf(true, false), itemOf(false, false), itemOf(false, false), itemOf(false, false), itemOf(false, false),
          itemOf(false, false), itemOf(false, false), itemOf(false, false)},
         u"۱ از ۸ مورد آماده"_s,
         13,
         std::nullopt},
        {{itemOf(false, true), itemOf(false, true), itemOf(true, false)},
         u"۱ از ۳ مورد آماده"_s,
         33,
         u"۲ وسیله ضروری باقی مانده است."_s},
        {{itemOf(true, true), itemOf(true, true), itemOf(false, false)},
         u"۲ از ۳ مورد آماده"_s,
         67,
         u"همه وسایل ضروری آماده‌اند."_s},
    };
    for (const Case &c : cases) {
        TravelState state;
        state.checklist = c.items;
        EXPECT_EQ(TravelChecklistPage::progressLine(state), c.progress);
        EXPECT_EQ(TravelChecklistPage::percentage(state), c.percent);
        EXPECT_EQ(TravelChecklistPage::requiredMessage(c.items), c.required);
    }
}

TEST(TravelChecklistSheet, StartValues_AndABlankNameDoesNothing)
{
    // Without an item the sheet is in adding mode, with the essential category and the required
    // switch on.
    TravelChecklistItemSheet fresh;
    EXPECT_EQ(fresh.category(), TravelChecklistCategory::essential);
    EXPECT_TRUE(fresh.chipOf(TravelChecklistCategory::essential)->isSelected());
    EXPECT_TRUE(fresh.requiredSwitch()->isOn());
    EXPECT_EQ(fresh.submitButton()->label(), u"افزودن"_s);
    // Spaces alone count as no name. Neither the Return key nor a direct submit() may produce a
    // draft from them.
    fresh.nameField()->setText(u"   "_s);
    QTest::keyClick(fresh.nameField()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(fresh.submit());
    fresh.chipOf(TravelChecklistCategory::documents)->click();
    fresh.requiredSwitch()->click();
    fresh.nameField()->setText(u" گذرنامه "_s);
    // The same sheet still works after the refused attempt. The draft carries the trimmed name and
    // the values changed by the clicks: documents, and not required.
    const std::optional<TravelChecklistDraft> draft = fresh.submit();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, u"گذرنامه"_s);
    EXPECT_EQ(draft->category, TravelChecklistCategory::documents);
    EXPECT_FALSE(draft->isRequired);

    // With an item the sheet is in editing mode: category and switch come from the item instead of
    // the defaults, and the button offers to save changes.
    TravelChecklistItem stored = itemOf(true, false);
    stored.title = u"شارژر"_s;
    stored.category = TravelChecklistCategory::electronics;
    TravelChecklistItemSheet edit(stored);
    EXPECT_EQ(edit.submitButton()->label(), u"ذخیره تغییرات"_s);
    EXPECT_FALSE(edit.requiredSwitch()->isOn());
    EXPECT_TRUE(edit.chipOf(TravelChecklistCategory::electronics)->isSelected());
}

class TravelChecklistSheetSurface : public testing::OverlayTest {};

TEST_F(TravelChecklistSheetSurface, TheCloseButtonLeavesWithoutADraft)
{
    // The sheet's task stays open until the sheet closes, so it is tracked instead of awaited, and
    // the test can press buttons meanwhile.
    testing::Outcome<std::optional<TravelChecklistDraft>> outcome =
        testing::track(showTravelChecklistItemSheet(host, std::nullopt));
    OverlaySurface *surface = host->topSurface();
    ASSERT_NE(surface, nullptr);
    auto *sheet = surface->findChild<TravelChecklistItemSheet *>();
    ASSERT_NE(sheet, nullptr);
    // A valid name is typed in first, so the missing draft at the end comes from closing and not
    // from an empty field.
    sheet->nameField()->setText(u"شارژر"_s);
    ASSERT_NE(sheet->closeButton(), nullptr);
    EXPECT_EQ(sheet->closeButton()->toolTip(), u"بستن"_s);
    sheet->closeButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return outcome.done(); }));
    // The outcome itself has arrived; the optional inside it is empty, which is how leaving
    // without saving is told apart from a draft.
    EXPECT_FALSE(*outcome);
}

class TravelChecklistPageTest : public testing::TravelScreensFixture {
protected:
    // Puts the trip in place, loads it and shows the page at a fixed size. Rows added with
    // packing() have to exist before this call, as the tests do it.
    void open()
    {
        current();
        ASSERT_TRUE(load());
        TravelChecklistPage::Options options;
        options.clock = clock;
        // Takes the place of the real sheet: notes which item it was opened for, empty when
        // adding, then waits until the test completes the draft. The page is thus held in the
        // middle of an edit for as long as the test needs.
        options.sheet =
            [this](QWidget *,
                   std::optional<TravelChecklistItem> item) -> QCoro::Task<std::optional<TravelChecklistDraft>> {
            opened.append(item);
            co_return co_await draft.wait();
        };
        // Agrees to every question at once and keeps its text, so a delete runs through and its
        // wording can be checked.
        options.confirm = [this](QWidget *, QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            co_return true;
        };
        page = std::make_unique<TravelChecklistPage>(u"t1"_s, travel, options);
        page->resize(800, 900);
        page->show();
        testing::pumpTurns(3);
    }
    // The order matters: an empty answer ends an edit that may still wait for its sheet, the
    // pumping lets that coroutine run out, and only then is the page destroyed and the base
    // fixture taken down.
    void TearDown() override
    {
        draft.answer.complete(std::nullopt);
        testing::pumpTurns(3);
        page.reset();
        TravelScreensFixture::TearDown();
    }

    std::unique_ptr<TravelChecklistPage> page;
    testing::PendingAnswer<std::optional<TravelChecklistDraft>> draft;
    QList<std::optional<TravelChecklistItem>> opened;
    QStringList asked;
};

TEST_F(TravelChecklistPageTest, AnEmptyListShowsItsCard_AndTheFirstItemIsAdded)
{
    open();
    EXPECT_EQ(page->progressText()->text(), u"هنوز موردی ثبت نشده"_s);
    EXPECT_EQ(page->percentText()->text(), u"۰٪"_s);
    // With nothing required there is no line to show, so the label is hidden rather than left
    // blank.
    EXPECT_TRUE(page->requiredText()->isHidden());
    ASSERT_TRUE(page->showsEmpty());
    const QStringList empty = testing::textsOf(page->emptyView());
    EXPECT_TRUE(empty.contains(u"لیست وسایل هنوز خالی است"_s));
    auto *action = page->emptyView()->findChild<AppButton *>(u"travelChecklistEmptyAction"_s);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->label(), u"اولین وسیله"_s);
    action->click();
    testing::pumpTurns(3);
    // The click above only opened the replaced sheet. Nothing is stored until this answer arrives.
    draft.answer.complete(TravelChecklistDraft{u"گذرنامه"_s, TravelChecklistCategory::documents, true});
    ASSERT_TRUE(testing::pumpUntil([&] { return !page->showsEmpty(); }));
    ASSERT_EQ(memory->checklist.size(), 1);
    // The draft has no trip id, so the page must have added its own.
    EXPECT_EQ(memory->checklist.first().tripId, u"t1"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return page->requiredText()->text() == u"۱ وسیله ضروری باقی مانده است."_s; }));
}

TEST_F(TravelChecklistPageTest, AFilterWithNothingInItOffersAll_WhileProgressCountsEverything)
{
    // One packed row of three, none of them required, and no row in the medicine category that is
    // selected below.
    packing(u"a"_s, true, false, TravelChecklistCategory::documents, 0);
    packing(u"b"_s, false, false, TravelChecklistCategory::clothing, 1);
    packing(u"c"_s, false, false, TravelChecklistCategory::clothing, 2);
    open();
    EXPECT_EQ(page->progressText()->text(), u"۱ از ۳ مورد آماده"_s);
    EXPECT_EQ(page->percentText()->text(), u"۳۳٪"_s);
    page->chipOf(TravelChecklistCategory::medicine)->click();
    ASSERT_TRUE(page->showsEmpty());
    EXPECT_TRUE(page->chipOf(TravelChecklistCategory::medicine)->isSelected());
    EXPECT_FALSE(page->allChip()->isSelected());
    // The list has rows, only this category has none, so the card shows a different text from that
    // of a list with nothing in it.
    EXPECT_TRUE(testing::textsOf(page->emptyView()).contains(u"در این دسته چیزی نیست"_s));
    // Progress is taken from the whole list, so choosing a category does not move it.
    EXPECT_EQ(page->progressText()->text(), u"۱ از ۳ مورد آماده"_s);
    // The selected chip stays selected when pressed again.
    page->chipOf(TravelChecklistCategory::medicine)->click();
    EXPECT_TRUE(page->chipOf(TravelChecklistCategory::medicine)->isSelected());
    // The button has the same object name as on a truly empty list, but here it removes the filter
    // instead of adding an item.
    auto *all = page->emptyView()->findChild<AppButton *>(u"travelChecklistEmptyAction"_s);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->label(), u"نمایش همه"_s);
    all->click();
    // An empty filter stands for all categories.
    EXPECT_FALSE(page->filter());
    EXPECT_FALSE(page->showsEmpty());
    EXPECT_EQ(page->filtered().size(), 3);
    page->chipOf(TravelChecklistCategory::clothing)->click();
    EXPECT_EQ(page->filtered().size(), 2);
    // Clothing leaves two rows, and the documents row loses its card, not just its place.
    EXPECT_FALSE(page->cardOf(u"a"_s));
    EXPECT_TRUE(page->cardOf(u"b"_s));
}

TEST_F(TravelChecklistPageTest, ACardTapTicks_AndAnEditKeepsThePackedState)
{
    packing(u"a"_s, true, true, TravelChecklistCategory::documents, 0);
    packing(u"b"_s, false, true, TravelChecklistCategory::clothing, 1);
    open();
    EXPECT_EQ(page->requiredText()->text(), u"۱ وسیله ضروری باقی مانده است."_s);
    // The tap only starts the change. The store is awaited first and the page's line after it,
    // since the new state reaches the page on a later step.
    testing::clickWidget(page->cardOf(u"b"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return memory->checklist[u"b"_s].isPacked; }));
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return page->requiredText()->text() == u"همه وسایل ضروری آماده‌اند."_s; }));

    // The edit stays open until its sheet is answered, so it is started on its own and the test
    // goes on to give that answer.
    spawnReported(page->edit(memory->checklist[u"a"_s]));
    testing::pumpTurns(3);
    // The sheet was opened with the item to edit; an empty entry would mean adding a new one.
    ASSERT_TRUE(opened.back());
    draft.answer.complete(TravelChecklistDraft{u"گذرنامه"_s, TravelChecklistCategory::documents, false});
    ASSERT_TRUE(testing::pumpUntil([&] { return memory->checklist[u"a"_s].title == u"گذرنامه"_s; }));
    // The draft holds only name, category and the required flag. The packed state and the sort
    // order must be taken over from the stored item, or an edit would quietly unpack it.
    EXPECT_TRUE(memory->checklist[u"a"_s].isPacked);
    EXPECT_FALSE(memory->checklist[u"a"_s].isRequired);
    EXPECT_EQ(memory->checklist[u"a"_s].sortOrder, 0);

    // The item is read from the store again, so the question shows the name given by the edit just
    // before.
    spawnReported(page->remove(memory->checklist[u"a"_s]));
    ASSERT_TRUE(testing::pumpUntil([&] { return !memory->checklist.contains(u"a"_s); }));
    EXPECT_EQ(asked.back(), u"«گذرنامه» از لیست وسایل حذف شود؟"_s);
}

TEST_F(TravelChecklistPageTest, WhileSavingTapsAndAddButtonsAreOff_ButTheEmptyCardsButtonIsNot)
{
    // Scripted states let the page stay in saving for as long as needed, and the sent events can
    // be counted without any of them being carried out.
    auto scripted = std::make_shared<testing::ScriptedTravel>();
    TravelState state;
    state.status = TravelViewStatus::saving;
    state.selectedTrip = current();
    scripted->set(state);
    TravelChecklistPage busy(u"t1"_s, scripted, {.clock = clock});
    busy.resize(800, 900);
    busy.show();
    testing::pumpTurns(3);
    EXPECT_FALSE(busy.headerAddButton()->isEnabled());
    EXPECT_FALSE(busy.bottomAddButton()->isEnabled());
    // The list is still empty here, so its card is shown. Its button stays enabled although both
    // add buttons of the page are off.
    EXPECT_TRUE(busy.emptyView()->findChild<AppButton *>(u"travelChecklistEmptyAction"_s)->isEnabled());
    // The tap needs a card, so one row is added while the status remains saving.
    state.checklist = {itemOf(false, false)};
    state.checklist[0].id = u"a"_s;
    state.checklist[0].tripId = u"t1"_s;
    scripted->set(state);
    testing::pumpTurns(3);
    testing::clickWidget(busy.cardOf(u"a"_s));
    testing::pumpTurns(2);
    // The tap is dropped before it becomes an event, not merely refused later by the bloc.
    EXPECT_EQ(scripted->count<TravelChecklistToggleRequested>(), 0);
    state.status = TravelViewStatus::ready;
    scripted->set(state);
    testing::pumpTurns(2);
    // The same tap on the same card sends exactly one event once the status is ready, so the
    // earlier silence came from the saving and not from a missed click.
    testing::clickWidget(busy.cardOf(u"a"_s));
    EXPECT_EQ(scripted->count<TravelChecklistToggleRequested>(), 1);
}

TEST_F(TravelChecklistPageTest, ALongListBuildsTheCardsInViewFirst_AndTheRestAsItScrolls)
{
    // Ids are padded to three digits, p000 to p299, so their text order agrees with the sort
    // order.
    for (int i = 0; i < 300; ++i)
        packing(u"p%1"_s.arg(i, 3, 10, QLatin1Char('0')), false, false, TravelChecklistCategory::other, i);
    open();
    auto *list = page->findChild<AppMotionEntityListView *>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entryCount(), 300);
    EXPECT_GT(list->builtCount(), 0);
    // All 300 entries are known, but only those near the view are built. The limit of 40 leaves
    // room for changes in card height while still failing if the whole list were built at once.
    EXPECT_LT(list->builtCount(), 40);
    auto *scroll = qobject_cast<QScrollArea *>(page->findChild<QScrollArea *>(u"travelChecklistScroll"_s));
    ASSERT_TRUE(scroll);
    const int steps = testing::lazy_rows::scrollToTheEnd(scroll);
    // Cards already built are kept while scrolling, so the count reaches 300 at the end. The
    // printed sizes show how far the scrolling got if it does not.
    EXPECT_EQ(list->builtCount(), 300) << steps << " max " << scroll->verticalScrollBar()->maximum() << " h "
                                       << list->height() << " vp " << scroll->viewport()->height();
}

} // namespace
} // namespace vevuvi
