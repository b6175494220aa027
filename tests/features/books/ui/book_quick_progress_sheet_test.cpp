// The quick progress sheet: what each mode makes of the typed value; the three books sheets as
// they open over a window.
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/overlay/overlay_host.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/books/ui/sheets/book_reading_plan_sheets.h"

#include "support/event_pump.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An empty total means the book's length is unknown, which lifts the upper limit on page numbers.
Book onPage(int page, std::optional<int> total)
{
    Book book;
    book.id = u"b"_s;
    book.title = u"T"_s;
    book.currentPage = page;
    book.totalPages = total;
    return book;
}

using Kind = BookQuickProgressKind;
using Mode = BookProgressRecordMode;

// evaluate gives either a result or an error text, and a row with no result expects the text.
TEST(BookQuickProgressSheet, ValueByMode)
{
    struct Case {
        Book book;
        Kind kind;
        QString text;
        std::optional<BookQuickProgressResult> result;
        QString error;
    };
    // Today's value is added to the current page: 40 + 12 = 52, while 290 + 15 = 305 passes page
    // 300 and is refused. A current page may equal the length, so 300 passes and 301 fails. A
    // baseline may lie below the current page, as 120 under 200. Persian and Arabic digits read
    // alike. The twenty-digit number does not fit an int and is reported as invalid, not as beyond
    // the length.
    const Case cases[] = {
        {onPage(40, 300), Kind::today, u"12"_s, BookQuickProgressResult{52, Mode::reading}, {}},
        {onPage(40, 300), Kind::today, u"0"_s, std::nullopt, u"برای ثبت امروز، تعداد صفحه باید بیشتر از صفر باشد."_s},
        {onPage(290, 300), Kind::today, u"15"_s, std::nullopt,
         u"با این مقدار از صفحه ۳۰۰ عبور می‌کنی."_s},
        {onPage(40, 300), Kind::today, u""_s, std::nullopt,
         u"تعداد صفحه‌ای که امروز خواندی را وارد کن."_s},
        {onPage(40, 300), Kind::currentPage, u"300"_s, BookQuickProgressResult{300, Mode::reading}, {}},
        {onPage(40, 300), Kind::currentPage, u"301"_s, std::nullopt,
         u"شماره صفحه نمی‌تواند از ۳۰۰ بیشتر باشد."_s},
        {onPage(40, 300), Kind::currentPage, u"  "_s, std::nullopt, u"شماره صفحه معتبر وارد کن."_s},
        {onPage(40, 300), Kind::currentPage, u"۱۲۳"_s, BookQuickProgressResult{123, Mode::reading}, {}},
        {onPage(40, 300), Kind::currentPage, u"١٢٣"_s, BookQuickProgressResult{123, Mode::reading}, {}},
        {onPage(40, std::nullopt), Kind::currentPage, u"9000"_s, BookQuickProgressResult{9000, Mode::reading}, {}},
        {onPage(200, 300), Kind::baseline, u"120"_s, BookQuickProgressResult{120, Mode::baseline}, {}},
        {onPage(40, 300), Kind::baseline, u"99999999999999999999"_s, std::nullopt, u"شماره صفحه معتبر وارد کن."_s},
    };
    for (const Case &c : cases) {
        const auto outcome = BookQuickProgressSheet::evaluate(c.book, c.kind, c.text);
        if (c.result) {
            // Checked before std::get, which throws when the variant holds the other type.
            ASSERT_TRUE(std::holds_alternative<BookQuickProgressResult>(outcome)) << c.text.toStdString();
            EXPECT_EQ(std::get<BookQuickProgressResult>(outcome), *c.result) << c.text.toStdString();
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(outcome)) << c.text.toStdString();
            EXPECT_EQ(std::get<QString>(outcome), c.error) << c.text.toStdString();
        }
    }
}

TEST(BookQuickProgressSheet, HintsChipsAndDigits)
{
    // Letters are dropped, but each digit keeps its own script. Turning digits into a number is
    // left to evaluate.
    EXPECT_EQ(BookQuickProgressSheet::digitsOnly(u"12a"_s), u"12"_s);
    EXPECT_EQ(BookQuickProgressSheet::digitsOnly(u"۱x٢3"_s), u"۱٢3"_s);
    EXPECT_EQ(BookQuickProgressSheet::hint(onPage(0, 300), Kind::today), u"مثلاً ۱۵"_s);
    EXPECT_EQ(BookQuickProgressSheet::hint(onPage(0, std::nullopt), Kind::baseline), u"مثلاً ۸۵"_s);
    EXPECT_EQ(BookQuickProgressSheet::hint(onPage(0, 300), Kind::currentPage), u"از ۳۰۰ صفحه"_s);

    // A new sheet starts in the mode for today's pages, so the chips are amounts to add. Chip 1
    // fills in 10, and submitting gives 40 + 10 = 50.
    BookQuickProgressSheet sheet(onPage(40, 300));
    EXPECT_EQ(sheet.chipLabels(), (QStringList{u"۵ صفحه"_s, u"۱۰ صفحه"_s, u"۲۵ صفحه"_s}));
    sheet.pressChip(1);
    EXPECT_EQ(sheet.field()->text(), u"10"_s);
    EXPECT_EQ(sheet.submit(), (BookQuickProgressResult{50, Mode::reading}));
    sheet.field()->setText(u"0"_s);
    EXPECT_FALSE(sheet.submit());
    ASSERT_TRUE(sheet.error());
    // Switching the mode clears the text and the error, so a number typed as pages read today is
    // not taken for a page number.
    sheet.selectKind(Kind::baseline);
    EXPECT_TRUE(sheet.field()->text().isEmpty());
    EXPECT_FALSE(sheet.error());
    EXPECT_EQ(sheet.chipLabels(), QStringList{u"صفحه آخر"_s});
    // The single baseline chip fills in the book's last page, here 300.
    sheet.pressChip(0);
    EXPECT_EQ(sheet.submit(), (BookQuickProgressResult{300, Mode::baseline}));

    // Without a length there is no last page to offer, so no chip is left in this mode.
    BookQuickProgressSheet noTotal(onPage(10, std::nullopt));
    noTotal.selectKind(Kind::currentPage);
    EXPECT_TRUE(noTotal.chipLabels().isEmpty());
}

// Each sheet sits in a keyboard inset inside its overlay, and closes from there with its value
// (or with none when dismissed).
TEST(BooksSheets, EachStaysAboveTheKeyboard_AndClosesFromInsideItsInset)
{
    QWidget window;
    auto *host = new OverlayHost(&window);
    auto *shell = new QWidget;
    host->setContent(shell);
    window.resize(390, 820);
    host->setGeometry(0, 0, 390, 820);
    window.show();
    testing::pumpTurns(3);
    // Gives null both when the sheet was not found and when its parent is no keyboard inset, so
    // one check covers both.
    const auto insetOf = [](QWidget *sheet) {
        return sheet ? qobject_cast<KeyboardInsetPadding *>(sheet->parentWidget()) : nullptr;
    };

    // The sheet opens while the task is pending. The task is kept, because it later carries the
    // value with which the sheet closes.
    QCoro::Task<std::optional<BookQuickProgressResult>> progress = BookQuickProgressSheet::show(shell, onPage(40, 300));
    testing::pumpTurns(5);
    ASSERT_NE(host->topSurface(), nullptr);
    auto *quick = host->topSurface()->findChild<BookQuickProgressSheet *>();
    ASSERT_NE(insetOf(quick), nullptr);
    quick->field()->setText(u"۱۲"_s);
    // The return value is ignored on purpose: the result has to arrive through the task, as 40 +
    // 12 = 52. The Persian digits typed above take the same way as in evaluate.
    quick->submit();
    const std::optional<BookQuickProgressResult> recorded = testing::waitFor(progress);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->page, 52);
    EXPECT_EQ(recorded->mode, Mode::reading);

    const DateTime now = DateTime::local(2025, 6, 15, 10);
    QCoro::Task<std::optional<BookReadingGoalDraft>> goal =
        BookReadingGoalSheet::show(shell, onPage(40, 300), std::nullopt, now);
    testing::pumpTurns(5);
    ASSERT_NE(host->topSurface(), nullptr);
    // A plain expectation is enough here, as the sheet itself is not used afterwards, and the test
    // can go on to dismiss it.
    EXPECT_NE(insetOf(host->topSurface()->findChild<BookReadingGoalSheet *>()), nullptr);
    host->dismissAll();
    // Dismissing still finishes the task, with no value. Waiting for it here ends this sheet
    // before the next one opens.
    EXPECT_FALSE(testing::waitFor(goal).has_value());

    QCoro::Task<std::optional<BookReadingScheduleDraft>> schedule = BookReadingScheduleSheet::show(shell, now);
    testing::pumpTurns(5);
    ASSERT_NE(host->topSurface(), nullptr);
    EXPECT_NE(insetOf(host->topSurface()->findChild<BookReadingScheduleSheet *>()), nullptr);
    host->dismissAll();
    EXPECT_FALSE(testing::waitFor(schedule).has_value());
}

} // namespace
} // namespace vevuvi
