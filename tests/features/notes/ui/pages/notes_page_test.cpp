// The notes page: its layouts, the cards, the entry sync and the undo offer.
#include "features/notes/ui/pages/notes_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_text_field.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/ui/widgets/note_card.h"
#include "features/notes/ui/widgets/note_content_renderer.h"
#include "features/notes/ui/widgets/notes_list.h"
#include "notes_ui_fixture.h"
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "support/lazy_rows.h"
#include "support/persian_text.h"
#include "support/pill_window.h"
#include "support/row_lines.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Shows the notes page over a repository held in memory and checks what the list, the preview pane
// and the feedback make of the bloc's states. Tests change the repository's list directly and send
// NoteStarted, so that the page learns of the change through a reload. settle() lets pending work
// finish, while the fake timers control the steps that take time, such as a card leaving or
// further cards being built.
class NotesPageTest : public testing::NotesUiFixture {
protected:
    // The width picks the layout and the height stays at 900, which bounds how many cards get
    // built at first. The page's callbacks are recorded in the two fields below instead of opening
    // anything.
    std::unique_ptr<NotesPage> open(int width)
    {
        auto page = std::make_unique<NotesPage>(NotesPage::Inputs{
            bloc, timers, [this](const QString &id) { opened.append(id); }, [this] { ++created; }, nullptr});
        page->resize(width, 900);
        page->show();
        settle();
        return page;
    }

    QStringList opened;
    int created = 0;
};

TEST_F(NotesPageTest, WideFrom1024WithTheHeaderButton_CompactBelowWithTheFloatingButton)
{
    EXPECT_TRUE(NotesPage::isWideLayout(1024));
    // The limit applies to the exact width: 1023.9 is not rounded up to 1024.
    EXPECT_FALSE(NotesPage::isWideLayout(1023.9));
    auto wide = open(1024);
    EXPECT_TRUE(wide->isWide());
    EXPECT_FALSE(wide->floatingButton()->isVisible());
    auto compact = open(1023);
    EXPECT_FALSE(compact->isWide());
    EXPECT_TRUE(compact->floatingButton()->isVisible());
}

TEST_F(NotesPageTest, CardsShowTheirChipsAndPreview)
{
    NoteFields travel = note(u"t"_s, u"trip"_s).fields();
    // Three tags give two chips: "travel:42" does not get one of its own beside "travel".
    travel.tags = {u"travel"_s, u"travel:42"_s, u"book-quote"_s};
    const Note travelNote(travel);
    EXPECT_EQ(NoteCard::chipsOf(travelNote, DateTime::now()),
              QList<NoteChip>({{QString(), u"سفر"_s}, {QString(), u"نقل‌قول"_s}}));

    // Five checklist lines with two ticked ones are summed up as two of five, written in Persian
    // digits.
    const Note list = note(u"c"_s, u"x"_s, u"☑ a\n☐ b\n☑ c\n☐ d\n☐ e"_s);
    const QList<NoteChip> listChips = NoteCard::chipsOf(list, DateTime::now());
    ASSERT_EQ(listChips.size(), 1);
    EXPECT_PERSIAN_EQ(listChips[0].text, u"۲/۵ مورد"_s);

    // With both options set, the every-day chip wins and the today chip is left out, so one chip
    // is expected and not two.
    const Note both = note(u"d"_s, u"x"_s).copyWith({.todayDate = DateTime::now(), .showEveryDay = true});
    EXPECT_EQ(NoteCard::chipsOf(both, DateTime::now()), QList<NoteChip>({{u"event_repeat_rounded"_s, u"هر روز"_s}}));
    const Note today = note(u"e"_s, u"x"_s).copyWith({.todayDate = DateTime::now()});
    EXPECT_EQ(NoteCard::chipsOf(today, DateTime::now()), QList<NoteChip>({{u"today_rounded"_s, u"امروز"_s}}));

    // The preview keeps up to 140 characters. Text of exactly 140 stays as it is; with 141 the
    // last one is dropped and an ellipsis takes its place.
    EXPECT_EQ(NoteCard::previewOf(QString(140, u'x')), QString(140, u'x'));
    EXPECT_EQ(NoteCard::previewOf(QString(141, u'x')), QString(140, u'x') + u"…"_s);
    // The list marker, the empty line and the indentation are dropped, and the remaining lines are
    // joined with one space.
    EXPECT_EQ(NoteCard::previewOf(u"• a\n\n  b"_s), u"a b"_s);
}

// A card's chips read from the start edge, the right one in right-to-left, wrapped or not.
TEST_F(NotesPageTest, CardChipsReadFromTheRightEdgeOnEveryLine)
{
    NoteFields fields = note(u"t"_s, u"trip"_s).fields();
    fields.tags = {u"travel"_s, u"book-quote"_s};
    fields.todayDate = DateTime::now();
    NoteCard card(Note(fields), false, {});
    card.setLayoutDirection(Qt::RightToLeft);
    card.show();
    for (const int width : {150, 600}) {
        card.resize(width, 300);
        settle();
        const auto *row = card.findChild<WrappingRow *>();
        ASSERT_NE(row, nullptr);
        const QList<int> gaps = testing::lineStartGaps(row);
        // Makes sure that both cases are really covered: the chips wrap at 150 and stay on one
        // line at 600.
        ASSERT_EQ(gaps.size() > 1, width == 150);
        // One gap per line of chips, measured from the start edge; a list of zeros of the same
        // length means that no line is indented.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST_F(NotesPageTest, EmptyAndSearchShowTheSameText)
{
    auto page = open(390);
    EXPECT_TRUE(page->list()->isShowingEmpty());
    repository->notes = {note(u"a"_s, u"apple"_s)};
    bloc->add(NoteStarted{});
    settle();
    // The note is listed before the search, so the empty text afterwards is due to the query and
    // not to an empty repository.
    ASSERT_EQ(page->list()->entries().size(), 1);
    QTest::keyClicks(page->searchField()->lineEdit(), u"zzz"_s);
    settle();
    EXPECT_EQ(bloc->state().query, u"zzz"_s);
    EXPECT_TRUE(page->list()->isShowingEmpty());
}

TEST_F(NotesPageTest, ACompactTapOpensTheNote_AWideTapPreviewsIt)
{
    repository->notes = {note(u"a"_s, u"apple"_s, NoteRichDocumentCodec::encode({u"hello"_s, {}, {}, {}, {}}))};
    // ASSERT_NE returns from the lambda only, so a missing card is reported here and the test
    // itself goes on to its next checks.
    auto tapCard = [](NotesPage &page) {
        QWidget *slot = page.list()->cardFor(u"a"_s);
        ASSERT_NE(slot, nullptr);
        auto *card = slot->findChild<NoteCard *>();
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card->card()->surfaceWidget(), Qt::LeftButton);
    };
    auto compact = open(390);
    tapCard(*compact);
    settle();
    EXPECT_EQ(opened, QStringList({u"a"_s}));
    compact.reset();

    auto wide = open(1100);
    EXPECT_FALSE(wide->previewedNote().has_value());
    tapCard(*wide);
    settle();
    // Still the one id from the compact page: the tap in the wide layout filled the preview
    // without opening the editor.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_TRUE(wide->previewedNote().has_value());
    ASSERT_NE(wide->previewRenderer(), nullptr);
    EXPECT_EQ(wide->previewRenderer()->lines().size(), 1);

    // Deleted while selected: the pane goes back to its placeholder; restored, it shows again.
    bloc->add(NoteDeleteRequested{u"a"_s, std::nullopt});
    settle();
    EXPECT_FALSE(wide->previewedNote().has_value());
    // The restore needs the note that the deletion left in the state, so it can be sent only after
    // the deletion has been handled.
    bloc->add(NoteRestoreRequested{*bloc->state().lastDeletedNote});
    settle();
    // No second tap was made: the selection survives the deletion, and the pane fills again as
    // soon as the note is back.
    EXPECT_TRUE(wide->previewedNote().has_value());
}

TEST_F(NotesPageTest, ADeleteOffersTheUndoAndTheRestoreBringsTheNoteBack)
{
    repository->notes = {note(u"a"_s, u"apple"_s)};
    auto page = open(390);
    bloc->add(NoteDeleteRequested{u"a"_s, std::nullopt});
    settle();
    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"یادداشت حذف شد."_s);
    ASSERT_TRUE(feedback->currentItem()->actionLabel.has_value());
    EXPECT_PERSIAN_EQ(*feedback->currentItem()->actionLabel, u"بازگردانی"_s);
    // The card leaves after its 260 ms.
    EXPECT_EQ(page->list()->entries().size(), 1);
    // While it leaves, the entry is still in the list but no longer counts as visible; it is
    // removed when the 260 ms are over.
    EXPECT_FALSE(page->list()->isEntryVisible(u"a"_s));
    timers->advance(260ms);
    EXPECT_TRUE(page->list()->entries().isEmpty());

    // Calls what the offer's button would call; the restore then goes through the bloc and back
    // into the repository.
    feedback->currentItem()->onAction();
    settle();
    EXPECT_EQ(repository->notes.size(), 1);
    ASSERT_EQ(page->list()->entries().size(), 1);
    // The returned entry is listed first and turns visible on the timers' next turn, so a step of
    // zero length is needed here.
    timers->advance(0ms);
    EXPECT_TRUE(page->list()->isEntryVisible(u"a"_s));
}

TEST_F(NotesPageTest, ANoteBackWithin260MsIsNeverRemoved)
{
    repository->notes = {note(u"a"_s, u"apple"_s), note(u"b"_s, u"banana"_s, u"c"_s, 9)};
    auto page = open(390);
    const Note a = repository->notes[0];
    // The note vanishes from the repository without a delete request, so the page learns of it
    // from the reload alone and starts the card's leaving.
    repository->notes.removeAt(0);
    bloc->add(NoteStarted{});
    settle();
    EXPECT_FALSE(page->list()->isEntryVisible(u"a"_s));
    timers->advance(200ms);
    repository->notes.prepend(a);
    bloc->add(NoteStarted{});
    settle();
    // The note came back after 200 ms, and this makes 400 since it vanished. A removal still
    // pending from the first reload would have struck at 260 and taken the returned note away.
    timers->advance(200ms);
    ASSERT_EQ(page->list()->entries().size(), 2);
    EXPECT_EQ(page->list()->entries()[0].id(), u"a"_s);
    EXPECT_TRUE(page->list()->isEntryVisible(u"a"_s));
}

TEST_F(NotesPageTest, ASwipeTowardsTheEndPins_TheCardSlidesBack)
{
    repository->notes = {note(u"a"_s, u"apple"_s)};
    auto page = open(390);
    auto *card = page->list()->cardFor(u"a"_s)->findChild<NoteCard *>();
    ASSERT_NE(card, nullptr);
    QWidget *surface = card->card()->surfaceWidget();
    const QPoint centre = surface->rect().center();
    // Right to left, the end edge is on the left.
    const int towardsEnd = QGuiApplication::layoutDirection() == Qt::RightToLeft ? -120 : 120;
    QTest::mousePress(surface, Qt::LeftButton, {}, centre);
    // Six moves of 20 pixels each, up to 120 in all, make this a drag in progress rather than one
    // jump between press and release.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(surface, centre + QPoint(towardsEnd * step / 6, 0));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, centre + QPoint(towardsEnd, 0));
    settle();
    // The note is pinned and still there, so a swipe to this side does not delete.
    ASSERT_EQ(repository->notes.size(), 1);
    EXPECT_TRUE(repository->notes[0].isPinned());
    EXPECT_TRUE(opened.isEmpty()) << "a swipe is not a tap";
}

TEST_F(NotesPageTest, ManyNotes_CardsBuiltAsTheyScrollIntoView_AChangeReachesItsCardOnly)
{
    // The ids are padded to three digits, n000 to n299, so that each is unique and they sort in
    // number order.
    for (int i = 0; i < 300; ++i)
        repository->notes.append(note(u"n%1"_s.arg(i, 3, 10, QChar(u'0')), u"t"_s, u"c"_s, i % 24));
    auto page = open(390);
    timers->advance(0ms);
    NotesList *list = page->list();
    ASSERT_EQ(list->entries().size(), 300);
    // Cards are built from the top down, so this count is also the index of the first entry
    // without a card, as the null check further down uses it.
    const int first = list->builtCount();
    EXPECT_GT(first, 1);
    EXPECT_LT(first, 40) << "only the cards the window reaches";
    QHash<QString, QWidget *> cards;
    for (int i = 0; i < first; ++i) {
        const QString id = list->entries()[i].id();
        cards.insert(id, list->cardFor(id));
        ASSERT_NE(cards[id], nullptr) << i;
    }
    EXPECT_EQ(list->cardFor(list->entries()[first].id()), nullptr);

    // One note renamed: its card is made again; every other built card stays the same widget.
    const Note before = list->entries()[1];
    for (Note &stored : repository->notes) {
        // The revision goes up together with the title, as it does when a note is really stored.
        if (stored.id() == before.id())
            stored = before.copyWith({.title = u"renamed"_s, .revision = before.revision() + 1});
    }
    bloc->add(NoteStarted{});
    settle();
    timers->advance(0ms);
    ASSERT_EQ(list->entries()[1].id(), before.id());
    // Widgets are compared by address: the same pointer means that the card was kept and not built
    // again with equal content.
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
        if (it.key() != before.id()) {
            EXPECT_EQ(list->cardFor(it.key()), it.value()) << it.key().toStdString();
        }
    }
    QWidget *renamed = list->cardFor(before.id());
    ASSERT_NE(renamed, nullptr);
    EXPECT_NE(renamed, cards[before.id()]);
    ASSERT_NE(renamed->findChild<NoteCard *>(), nullptr);
    EXPECT_EQ(renamed->findChild<NoteCard *>()->note().title(), u"renamed"_s);
    // Replacing one card must not build more of them, so the count stays as it was.
    EXPECT_EQ(list->builtCount(), first);

    auto *scroll = page->findChild<QScrollArea *>(u"notes-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    // Half way down, more cards are needed than at first, but those further below remain unbuilt.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    settle();
    EXPECT_GT(list->builtCount(), first);
    EXPECT_LT(list->builtCount(), 300);
}

TEST_F(NotesPageTest, TabPastTheLastBuiltCardBuildsTheNext)
{
    for (int i = 0; i < 100; ++i)
        repository->notes.append(note(u"n%1"_s.arg(i, 3, 10, QChar(u'0')), u"t"_s, u"c"_s, i % 24));
    auto page = open(390);
    NotesList *list = page->list();
    const int first = list->builtCount();
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 100);
    QWidget *last = list->cardFor(list->entries()[first - 1].id());
    ASSERT_NE(last, nullptr);
    QList<QWidget *> focusable;
    for (QWidget *child : last->findChildren<QWidget *>()) {
        // Collects what Tab can stop at inside the card; hidden controls are left out because the
        // focus skips them.
        if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(page.get()))
            focusable.append(child);
    }
    ASSERT_FALSE(focusable.isEmpty());
    // The last focus stop of the last built card, then Tab until the focus leaves it.
    QWidget *stop = focusable.first();
    // Follows the focus order until it leaves the card and keeps the last stop seen. The order of
    // findChildren() need not be the focus order, so the last item of that list would not do.
    for (QWidget *w = stop->nextInFocusChain(); last->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (focusable.contains(w))
            stop = w;
    }
    page->activateWindow();
    stop->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(stop->hasFocus());
    QTest::keyClick(stop, Qt::Key_Tab);
    settle();
    EXPECT_GT(list->builtCount(), first);
    // The index that had no card before the key press. Without building it, Tab would have had no
    // next card to go to and would have skipped the rest of the list.
    QWidget *next = list->cardFor(list->entries()[first].id());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(next->isAncestorOf(QApplication::focusWidget()));
}

// Every built card shows the entry at its place, and no card past the built run exists.
void expectBuiltCardsMatch(const NotesList *list)
{
    // Built cards form one run from the top, so an index below builtCount() must have a card with
    // the same note id, and from there on cardFor() must give null. A failed ASSERT_NE ends this
    // helper only, not the calling test.
    for (int i = 0; i < list->entries().size(); ++i) {
        const QString id = list->entries()[i].id();
        QWidget *slot = list->cardFor(id);
        if (i >= list->builtCount()) {
            EXPECT_EQ(slot, nullptr) << i;
            continue;
        }
        ASSERT_NE(slot, nullptr) << i;
        ASSERT_NE(slot->findChild<NoteCard *>(), nullptr) << i;
        EXPECT_EQ(slot->findChild<NoteCard *>()->note().id(), id) << i;
    }
}

TEST_F(NotesPageTest, ManyNotes_ASearchFromTheMiddleListsItsMatches_AnOffScreenDeletionIsGoneWhenReached)
{
    for (int i = 0; i < 300; ++i) {
        // The multiples of 3 from 0 to 297 are apples: 100 of the 300 notes, the number that the
        // search below must find.
        repository->notes.append(
            note(u"n%1"_s.arg(i, 3, 10, QChar(u'0')), i % 3 == 0 ? u"apple"_s : u"pear"_s, u"c"_s, i % 24));
    }
    auto page = open(390);
    timers->advance(0ms);
    NotesList *list = page->list();
    auto *scroll = page->findChild<QScrollArea *>(u"notes-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    const int first = list->builtCount();
    ASSERT_LT(first, 40);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    settle();
    ASSERT_GT(list->builtCount(), first);

    QTest::keyClicks(page->searchField()->lineEdit(), u"apple"_s);
    settle();
    // Well past the 260 ms that a leaving card takes, so the entries that do not match are gone
    // before they are counted.
    timers->advance(1000ms);
    settle();
    ASSERT_EQ(list->entries().size(), 100);
    for (const Note &entry : list->entries())
        EXPECT_EQ(entry.title(), u"apple"_s);
    expectBuiltCardsMatch(list);
    testing::lazy_rows::scrollToTheEnd(scroll);
    // Reaching the end builds the remaining matches, and the count must equal the matches exactly,
    // with no card left over from the full list.
    EXPECT_EQ(list->builtCount(), 100);
    expectBuiltCardsMatch(list);

    // The search cleared, back at the top: a note far below the built cards is deleted.
    page->searchField()->lineEdit()->selectAll();
    // The whole query was selected first, so one key press clears it and all 300 notes return.
    QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Backspace);
    settle();
    timers->advance(1000ms);
    settle();
    ASSERT_EQ(list->entries().size(), 300);
    // Only the cards down to the kept scroll position, not every note between the matches.
    EXPECT_LT(list->builtCount(), 150);
    expectBuiltCardsMatch(list);
    scroll->verticalScrollBar()->setValue(0);
    settle();
    const int built = list->builtCount();
    // Entry 250 has to be unbuilt for what follows, or the deletion would be that of an ordinary
    // card on display.
    ASSERT_LT(built, 250);
    // The id is copied because the entries change with the reload, and it is needed again at the
    // end to check that no card was made for it.
    const QString gone = list->entries()[250].id();
    repository->notes.erase(std::remove_if(repository->notes.begin(), repository->notes.end(),
                                           [&](const Note &n) { return n.id() == gone; }),
                            repository->notes.end());
    bloc->add(NoteStarted{});
    settle();
    timers->advance(1000ms);
    settle();
    EXPECT_EQ(list->builtCount(), built) << "an unbuilt card leaves without building";
    ASSERT_EQ(list->entries().size(), 299);
    testing::lazy_rows::scrollToTheEnd(scroll);
    // One less than before: scrolling down builds cards for the notes that remain and none for the
    // deleted one.
    EXPECT_EQ(list->builtCount(), 299);
    EXPECT_EQ(list->cardFor(gone), nullptr);
    expectBuiltCardsMatch(list);
    QWidget *last = list->cardFor(list->entries().last().id());
    ASSERT_NE(last, nullptr);
    scroll->ensureWidgetVisible(last, 0, 0);
    settle();
    EXPECT_FALSE(last->visibleRegion().isEmpty()) << "the last card is on screen";
}

TEST_F(NotesPageTest, AFailureShowsTheErrorViewAndItsRetryReloads)
{
    // Set before the page opens, so that its first load already fails and there is no earlier list
    // to show.
    repository->failReads = true;
    auto page = open(390);
    EXPECT_TRUE(page->isShowingError());
    repository->failReads = false;
    // The same event that starts a load is sent again; once reading works, the list takes the
    // place of the error view.
    bloc->add(NoteStarted{});
    settle();
    EXPECT_FALSE(page->isShowingError());
}

TEST_F(NotesPageTest, TheLastCardScrollsClearOfTheStatusPill)
{
    for (int i = 0; i < 40; ++i)
        repository->notes.append(note(u"n%1"_s.arg(i, 2, 10, QChar(u'0')), u"t"_s, u"c"_s, i % 24));
    // The check is repeated on both sides of the wide layout's limit, and the trace names the
    // width in a failure message.
    for (int width : {390, 800, 1500}) {
        SCOPED_TRACE(width);
        testing::PillWindow shown(width, 560);
        auto *page = new NotesPage(NotesPage::Inputs{bloc, timers, {}, {}, nullptr});
        shown.host->setContent(page);
        settle();
        auto *scroll = page->findChild<QScrollArea *>(u"notes-scroll"_s);
        ASSERT_TRUE(scroll);
        // A page that fits without scrolling would prove nothing about its end, so scrolling is
        // required first, and so is a visible pill.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // The cards the end reaches are built on the timers' turn.
        shown.contentOverlapAtEnd(scroll);
        // The first call above has moved the page to its end, where more cards become due. This
        // turn builds them, which can make the content longer, so only the second measurement
        // counts.
        timers->advance(0ms);
        settle();
        // Zero or less means that the end of the content does not reach under the pill.
        EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
    }
}

} // namespace
} // namespace vevuvi
