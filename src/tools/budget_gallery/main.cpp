// Renders the budget's Today card in each of its states, the transaction tiles, the progress
// bars, the wallet drawing, the category ring and the month path in the light and the dark
// theme, and the accounts, categories, limits, payments, goals and reports pages with their sheets
// showing an error, at 390, 1024 and 1440 points, one PNG per scene, theme and width, for a person
// to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     budget_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/datetime/persian_date_converter.h"
#include "core/design_system/typography/app_text.h"
#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_report_calculator.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/budget_animated_progress.h"
#include "features/budget/ui/budget_category_donut.h"
#include "features/budget/ui/budget_month_path_chart.h"
#include "features/budget/ui/budget_transaction_tile.h"
#include "features/budget/ui/budget_wallet_illustration.h"
#include "features/budget/ui/today_budget_card.h"
#include "page_scenes.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime galleryNow()
{
    // This is 25 Khordad 1404 in the Persian calendar, so the month being budgeted is 25 days old.
    // The spending figures in this file are chosen around that day.
    return DateTime::local(2025, 6, 15, 10, 0);
}

// Turns a Persian date into local time at the given hour, noon by default. For example, 1404/3/3
// becomes 24 May 2025, 12:00.
DateTime jalali(int year, int month, int day, int hour = 12)
{
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    // Only the calendar day is taken from the converted value; the hour is then set in local time,
    // so the entry falls on the intended local day.
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour);
}

BudgetTransaction transactionOf(const QString &id, BudgetTransactionType type, const QString &title, qint64 amount,
                                const DateTime &at, std::optional<QString> category = std::nullopt)
{
    BudgetTransaction t;
    t.id = id;
    t.type = type;
    t.title = title;
    t.amount = amount;
    // Must stay the id that mainAccount() uses, since it ties every sample transaction to the one
    // account handed to the calculator.
    t.accountId = u"budget_account_main"_s;
    // Left empty for income, transfers and the Today card's expenses, which have no category.
    t.categoryId = std::move(category);
    t.occurredAt = at;
    t.createdAt = at;
    return t;
}

BudgetCategory categoryOf(const QString &id, const QString &name)
{
    BudgetCategory c;
    c.id = id;
    c.name = name;
    return c;
}

BudgetAccount mainAccount()
{
    BudgetAccount a;
    a.id = u"budget_account_main"_s;
    a.name = u"حساب اصلی"_s;
    a.openingBalance = 40'000'000;
    a.isDefault = true;
    return a;
}

// The card for a month whose budget is `budget` with `spent` spent before today, `today`
// spent this morning, and, when given, a payment due `dueInDays` from today.
TodayBudgetCard::Content cardFor(qint64 budget, qint64 spent, qint64 today, std::optional<int> dueInDays = {})
{
    const DateTime now = galleryNow();
    QList<BudgetTransaction> transactions;
    // Nothing spent means no transaction at all, not one of amount 0. The date, 3 Khordad, is in
    // the current month but before today, so the sum counts for the month and not for the day.
    if (spent > 0)
        transactions.append(
            transactionOf(u"a"_s, BudgetTransactionType::expense, u"خرید ماه"_s, spent, jalali(1404, 3, 3)));
    // Dated 08:30, before the clock's 10:00, so it is spending that has already happened today.
    if (today > 0)
        transactions.append(transactionOf(u"b"_s, BudgetTransactionType::expense, u"صبحانه"_s, today,
                                          DateTime::local(2025, 6, 15, 8, 30)));
    QList<BudgetCommitment> commitments;
    // Tests whether a value is present, not whether it is non-zero: 0 is a payment due today and
    // -1 one that was due yesterday.
    if (dueInDays) {
        BudgetCommitment c;
        c.id = u"c"_s;
        c.title = u"اجاره"_s;
        c.amount = 8'000'000;
        c.accountId = u"budget_account_main"_s;
        // The offset is added to the day of the month, so -1 gives 14 June and 1 gives 16 June.
        // Offsets have to stay within June, from -14 to 15.
        c.nextDueDate = DateTime::local(2025, 6, 15 + *dueInDays);
        commitments.append(c);
    }
    std::optional<MonthlyBudget> monthly;
    // A budget of 0 leaves the optional empty, which is how the card for a month without a budget
    // is made.
    if (budget > 0) {
        MonthlyBudget b;
        // Key and month are both derived from the same moment, so the budget belongs to the month
        // the summary is calculated for.
        b.id = MonthlyBudget::keyFor(now);
        b.month = MonthlyBudget::normalizeMonth(now);
        b.amount = budget;
        monthly = b;
    }
    const BudgetSummary summary =
        BudgetCalculator().calculateSummary({mainAccount()}, transactions, commitments, now, monthly, now);
    // The card's content is worked out from the same lists and clock as the summary, so its texts
    // and its figures cannot disagree.
    return TodayBudgetCard::contentFor(summary, transactions, commitments, now);
}

QWidget *titled(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new AppText(title, TypeRole::labelMedium, box);
    label->setMuted(true);
    column->addWidget(label);
    // Adding the widget to the layout makes the box its parent, so the caller hands over ownership
    // of the content.
    column->addWidget(content);
    return box;
}

// Items in a grid of one column at phone width and three at desktop width.
QWidget *grid(const QList<QWidget *> &items, int width, int wideColumns = 3)
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *layout = new QGridLayout;
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(12);
    // From 900 points up the items fill wideColumns columns row by row; below that they stand in
    // one. Nine cards make three rows of three at 1024 and nine rows at 390.
    const int columns = width >= 900 ? wideColumns : 1;
    for (int i = 0; i < items.size(); ++i)
        layout->addWidget(items[i], i / columns, i % columns);
    outer->addLayout(layout);
    // Takes up the spare height, so the items keep their own height at the top of the very tall
    // window that render() uses.
    outer->addStretch();
    return page;
}

QWidget *todayCards(int width)
{
    // Each cardFor() call picks a state by its numbers. Day 25 of 31 is about 81% of the month:
    // 1,545,000 of 3,000,000 is 52%, so balanced, while 2,660,000 is 89%, so ahead of plan.
    // 2,100,000 of 2,000,000 is over the limit. The spending of 1,250 and 3,200,000,000 also tries
    // very short and very long amounts.
    return grid({titled(u"بی‌بودجه"_s, new TodayBudgetCard(cardFor(0, 0, 185'000), {}, {})),
                 titled(u"از سقف گذشته"_s, new TodayBudgetCard(cardFor(2'000'000, 2'000'000, 100'000), {}, {})),
                 titled(u"متعادل"_s, new TodayBudgetCard(cardFor(3'000'000, 1'500'000, 45'000), {}, {})),
                 titled(u"تندتر از برنامه"_s, new TodayBudgetCard(cardFor(3'000'000, 2'600'000, 60'000), {}, {})),
                 titled(u"پرداخت دیروز"_s, new TodayBudgetCard(cardFor(2'000'000, 2'100'000, 0, -1), {}, {})),
                 titled(u"پرداخت امروز"_s, new TodayBudgetCard(cardFor(3'000'000, 900'000, 1'250, 0), {}, {})),
                 titled(u"پرداخت فردا"_s, new TodayBudgetCard(cardFor(3'000'000, 900'000, 3'200'000'000, 1), {}, {})),
                 titled(u"در حال بارگذاری"_s, createTodayBudgetLoadingCard()),
                 titled(u"بدون داده"_s, createTodayBudgetSetupCard({}))},
                width);
}

QWidget *visuals(int width)
{
    const QList<BudgetCategory> categories{categoryOf(u"food"_s, u"خوراک"_s),
                                           categoryOf(u"transport"_s, u"حمل‌ونقل"_s),
                                           categoryOf(u"bills"_s, u"قبوض و خدمات"_s)};
    auto *tiles = new QWidget;
    auto *list = new QVBoxLayout(tiles);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const DateTime now = galleryNow();
    // The fourth transaction names a category that is not in the list above and has a very long
    // title, so its tile must cope with both. The income and the transfer have no category at all.
    const QList<BudgetTransaction> transactions{
        transactionOf(u"1"_s, BudgetTransactionType::expense, u"ناهار با همکاران"_s, 2'345'678, now, u"food"_s),
        transactionOf(u"2"_s, BudgetTransactionType::expense, u"تاکسی"_s, 85'000, now, u"transport"_s),
        transactionOf(u"3"_s, BudgetTransactionType::expense, u"قبض برق"_s, 2'500, now, u"bills"_s),
        transactionOf(u"4"_s, BudgetTransactionType::expense,
                      u"هزینه‌ای با دسته‌ای که حذف شد و عنوانی بسیار بلند"_s,
                      120'000, now, u"deleted"_s),
        transactionOf(u"5"_s, BudgetTransactionType::income, u"حقوق خرداد"_s, 48'000'000, jalali(1404, 3, 1)),
        transactionOf(u"6"_s, BudgetTransactionType::transfer, u"به حساب پس‌انداز"_s, 5'000'000,
                      jalali(1404, 3, 2)),
    };
    for (const BudgetTransaction &transaction : transactions)
        list->addWidget(new BudgetTransactionTile(transaction, categories, {}));

    auto *bars = new QWidget;
    auto *barColumn = new QVBoxLayout(bars);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(10);
    // The first and last values lie outside the range from 0 to 1 and show how the bar treats
    // them.
    for (const double value : {-0.3, 0.0, 0.38, 0.75, 1.7}) {
        auto *row = new QHBoxLayout;
        auto *label = new AppText(u"%1"_s.arg(value), TypeRole::labelSmall, bars);
        // Values out of range get words instead of a percentage, since the bar alone would not
        // tell them from an empty or a full one. Exactly 0 still goes through the percentage
        // formatter.
        label->setText(value < 0 ? u"منفی"_s : value > 1 ? u"بیش از کامل"_s : BudgetFormatters::percent(value));
        // A common minimum width makes the bars start at the same place although their labels
        // differ in length.
        label->setMinimumWidth(80);
        row->addWidget(label);
        row->addWidget(new BudgetAnimatedProgress(value, 6, bars), 1);
        barColumn->addLayout(row);
    }

    auto *wallets = new QWidget;
    auto *walletRow = new QHBoxLayout(wallets);
    walletRow->setContentsMargins(0, 0, 0, 0);
    walletRow->addWidget(new BudgetWalletIllustration(74, wallets));
    walletRow->addSpacing(16);
    walletRow->addWidget(new BudgetWalletIllustration(88, wallets));
    walletRow->addSpacing(16);
    walletRow->addWidget(new BudgetWalletIllustration(140, wallets));
    walletRow->addStretch();

    return grid(
        {titled(u"تراکنش‌ها"_s, tiles), titled(u"نوار پیشرفت"_s, bars), titled(u"کیف پول"_s, wallets)},
        width);
}

BudgetReport reportFor(int year, int month, qint64 budget, const QList<BudgetTransaction> &transactions,
                       const QList<BudgetCategory> &categories)
{
    // Midnight at the start of the month, not the default noon, because this value stands for the
    // month itself.
    const DateTime first = jalali(year, month, 1, 0);
    BudgetsByMonth budgets;
    // Without a budget the list stays empty, so the report is calculated as for a month in which
    // none was set.
    if (budget > 0) {
        MonthlyBudget b;
        b.id = MonthlyBudget::keyFor(first);
        b.month = first;
        b.amount = budget;
        budgets.append({first, b});
    }
    // The gallery's clock is passed as well, so a report can tell a finished month from the
    // running one or one still to come.
    return BudgetReportCalculator().calculate(transactions, categories, u"IRT"_s, first, budgets, galleryNow());
}

QList<BudgetCategory> sevenCategories()
{
    // The ids have to match those in khordadSpending(); an id missing here would leave its
    // spending without a named category.
    return {categoryOf(u"food"_s, u"خوراک"_s),  categoryOf(u"transport"_s, u"حمل‌ونقل"_s),
            categoryOf(u"shop"_s, u"خرید"_s),   categoryOf(u"fun"_s, u"تفریح"_s),
            categoryOf(u"home"_s, u"مسکن"_s),   categoryOf(u"bills"_s, u"قبوض و خدمات"_s),
            categoryOf(u"health"_s, u"سلامت"_s)};
}

// Khordad 1404 up to the gallery's today (day 25), spread over the seven categories.
QList<BudgetTransaction> khordadSpending()
{
    // Together 22,250,000, below the budget of 30,000,000 that charts() sets, so this month shows
    // spending within its limit.
    const QList<std::pair<QString, qint64>> amounts{
        {u"home"_s, 12'000'000}, {u"food"_s, 4'200'000}, {u"transport"_s, 1'600'000}, {u"shop"_s, 2'400'000},
        {u"fun"_s, 900'000},     {u"bills"_s, 700'000},  {u"health"_s, 450'000}};
    QList<BudgetTransaction> out;
    int day = 1;
    for (const auto &[category, amount] : amounts) {
        // Each amount is split into three entries on successive days, so the seven categories fill
        // days 1 to 21. The cap at day 25 would matter only with more entries, which it would keep
        // from passing today. Division by 3 drops remainders: 1,600,000 becomes three times
        // 533,333, one less in all.
        for (int part = 0; part < 3; ++part) {
            out.append(transactionOf(u"%1-%2"_s.arg(category).arg(part), BudgetTransactionType::expense, category,
                                     amount / 3, jalali(1404, 3, std::min(25, day)), category));
            day += 1;
        }
    }
    return out;
}

QWidget *charts(int width)
{
    const BudgetReport khordad = reportFor(1404, 3, 30'000'000, khordadSpending(), sevenCategories());
    QList<BudgetTransaction> esfand;
    // Odd days up to 29, the last day of Esfand 1402. Amounts grow with the day, from 150,000 to
    // 4,350,000, so the path gets steeper; no budget is given for this month.
    for (int day = 1; day <= 29; day += 2)
        esfand.append(transactionOf(u"e%1"_s.arg(day), BudgetTransactionType::expense, u"خرید"_s, 150'000 * day,
                                    jalali(1402, 12, day), u"food"_s));
    const BudgetReport esfandReport = reportFor(1402, 12, 0, esfand, sevenCategories());
    QList<BudgetTransaction> over;
    // 200,000 a day reaches the 4,000,000 budget on day 20 and passes it on day 21, ending at
    // 6,000,000, so the path crosses its limit partway through the month.
    for (int day = 1; day <= 30; ++day)
        over.append(transactionOf(u"o%1"_s.arg(day), BudgetTransactionType::expense, u"خرید"_s, 200'000,
                                  jalali(1404, 2, day), u"shop"_s));
    const BudgetReport overReport = reportFor(1404, 2, 4'000'000, over, sevenCategories());
    // The month after the gallery's today, with a budget but no spending, which gives both charts
    // their empty form.
    const BudgetReport empty = reportFor(1404, 4, 5'000'000, {}, sevenCategories());
    return grid({new BudgetCategoryDonut(khordad), new BudgetMonthPathChart(khordad),
                 new BudgetMonthPathChart(esfandReport), new BudgetMonthPathChart(overReport),
                 new BudgetCategoryDonut(empty), new BudgetMonthPathChart(empty)},
                width, 2);
}

struct Scene {
    QString name;
    std::function<QWidget *(int width)> build;
};

QPixmap render(const Scene &scene, int width)
{
    // Drawn in a tall window, then cut to what the scene needs, so nothing is squeezed.
    gallery::PictureWindow window(width, 3200);
    QWidget *content = scene.build(width);
    QPixmap picture;
    {
        window.show(content);
        gallery::settle(window.host(), 20);
        // Asked only after the page has settled, because wrapped text needs its final width before
        // its height is known. Content whose height does not depend on its width answers with its
        // size hint.
        const int needed =
            content->hasHeightForWidth() ? content->heightForWidth(content->width()) : content->sizeHint().height();
        // Never shorter than an ordinary window: on a phone, content needing 700 gives 844, and
        // content needing 2000 gives 2024.
        const int height = std::max(width >= 900 ? 900 : 844, needed + 24);
        const QPixmap tall = window.grab(12);
        // copy() counts in device pixels, so the logical height is scaled first: 2024 at a ratio
        // of 2 becomes 4048. The width of the grabbed picture is in device pixels already.
        picture = tall.copy(0, 0, tall.width(), int(height * tall.devicePixelRatio()));
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

// A page fills a window of the phone's or the desktop's height; a sheet it opens stands over it.
QPixmap renderPage(const PageScene &scene, int width)
{
    // Pages are drawn at a real window height and not cut to size, because they scroll and their
    // sheets are placed relative to the window.
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QWidget *content = scene.build(width);
    QPixmap picture;
    {
        window.show(content);
        gallery::settle(window.host(), 20);
        // Called without testing for an empty function, so a page scene has to supply one even if
        // it opens nothing. The page settles first, so that the sheet opens over a finished
        // layout.
        scene.open(content, window.host());
        gallery::settle(window.host(), 20);
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    const QList<Scene> scenes{{u"today_card"_s, todayCards}, {u"visuals"_s, visuals}, {u"charts"_s, charts}};
    return gallery::runGallery(
        argc, argv, u"budget_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            // Page scenes follow this file's own and go through renderPage(), which keeps the
            // window's height. Each picture copies its scene, so it does not depend on the list
            // being looped over.
            for (const PageScene &scene : budgetPageScenes())
                pictures.append({scene.name, [scene](int width) { return renderPage(scene, width); }});
            return pictures;
        },
        {390, 1024, 1440});
}
