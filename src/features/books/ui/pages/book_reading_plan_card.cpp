/*
 * Shows a book's reading plan as a card and turns the user's actions into events for the plan
 * machine. The constructor builds the frame, header and buttons once; render() then updates them
 * from the machine's state and rebuilds the chips, bars and pace line below the header. Actions do
 * not redraw the card themselves: they send an event, and the machine's changed signal runs
 * showMessage() and then render(). Sheets and the reading session are awaited in coroutines that
 * check afterwards whether the card still exists.
 */
#include "features/books/ui/pages/book_reading_plan_card.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/books/presentation/books_states.h"
#include "features/books/ui/books_animated_progress.h"
#include "features/books/ui/books_parts.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An icon in a rounded square of the primary container colour.
class SquareIcon final : public QWidget {
public:
    explicit SquareIcon(const QString &icon)
    {
        setFixedSize(40, 40);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new AppIconView(icon, 22);
        view->setColor(schemeOf(this).primary);
        layout->addWidget(view, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(path, withOpacity(primaryContainerColor(this), 0.75));
    }
};

// Destroys the layout's direct widgets at once, together with their children. It does not descend
// into nested layouts, so whatever render() puts into the details column has to be a widget
// itself.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        delete item;
    }
}

// The openers are filled in separately, so a caller may replace one and keep the default for the
// other. Afterwards neither is empty, and they are called without a check.
BookReadingPlanSheets withDefaults(BookReadingPlanSheets sheets)
{
    if (!sheets.goal) {
        sheets.goal = [](QWidget *context, const Book &book, const std::optional<BookReadingGoal> &goal) {
            return BookReadingGoalSheet::show(context, book, goal);
        };
    }
    if (!sheets.schedule)
        sheets.schedule = [](QWidget *context) { return BookReadingScheduleSheet::show(context); };
    return sheets;
}

} // namespace

BookReadingPlanCard::BookReadingPlanCard(std::shared_ptr<BookReadingPlanBlocPort> plan,
                                         std::function<QCoro::Task<void>()> startReading, BookReadingPlanSheets sheets,
                                         QWidget *parent)
    : QWidget(parent),
      _plan(std::move(plan)),
      _startReading(std::move(startReading)),
      _sheets(withDefaults(std::move(sheets)))
{
    setObjectName(u"bookReadingPlanCard"_s);
    const QPointer<BookReadingPlanCard> self(this);
    _loading = new QWidget;
    auto *loadingRow = new QHBoxLayout(_loading);
    loadingRow->setContentsMargins(0, 16, 0, 16);
    loadingRow->addWidget(new AppProgressRing(28, 2.5), 0, Qt::AlignCenter);
    _emptyBox = new QWidget;
    _emptyBox->setFixedHeight(0);

    auto *panel = new BooksPanel(BooksPanel::Tone::surface, 22);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new SquareIcon(u"auto_stories_rounded"_s), 0, Qt::AlignTop);
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    headerTexts->addWidget(appBoldText(u"ریتم مطالعه"_s, TypeRole::titleMedium));
    _subtitle = appWrappedText(QString(), TypeRole::bodySmall);
    _subtitle->setObjectName(u"bookPlanSubtitle"_s);
    _subtitle->setMuted(true);
    headerTexts->addWidget(_subtitle);
    header->addLayout(headerTexts, 1);
    _goalButton = new AppIconButton(u"add_rounded"_s, u"ساخت هدف"_s, [self] {
        if (self)
            spawnBestEffort(self->editGoal());
    });
    _goalButton->setObjectName(u"bookPlanGoalButton"_s);
    header->addWidget(_goalButton, 0, Qt::AlignTop);
    column->addLayout(header);

    _details = new QWidget;
    auto *details = new QVBoxLayout(_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(10);
    column->addWidget(_details);

    auto *actions = new WrappingRow(8);
    actions->setPackedAtStart(true);
    _start = new PrimaryButton(u"شروع مطالعه"_s, [self] {
        if (self)
            spawnBestEffort(self->startReading());
    });
    _start->setObjectName(u"bookPlanStart"_s);
    _start->setIconName(u"play_arrow_rounded"_s);
    _start->setFullWidth(false);
    actions->addWidget(_start);
    _schedule = new SecondaryButton(u"افزودن به برنامه"_s, [self] {
        if (self)
            spawnBestEffort(self->schedule());
    });
    _schedule->setObjectName(u"bookPlanSchedule"_s);
    _schedule->setIconName(u"event_rounded"_s);
    _schedule->setFullWidth(false);
    actions->addWidget(_schedule);
    _delete = new AppTextButton(u"حذف هدف"_s, [self] {
        if (self)
            self->deleteGoal();
    });
    _delete->setObjectName(u"bookPlanDeleteGoal"_s);
    _delete->setIconName(u"close_rounded"_s);
    _delete->setFullWidth(false);
    actions->addWidget(_delete);
    column->addWidget(actions);

    _body = new BooksEntrance(panel, 95);

    // One of the three shows: the loading, nothing, or the plan.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_loading);
    layout->addWidget(_emptyBox);
    layout->addWidget(_body);

    // A null plan is accepted: nothing is connected, render() works from a default state, and the
    // actions that need the machine return early.
    if (_plan) {
        connect(_plan.get(), &StateMachineBase::changed, this, [self] {
            if (!self)
                return;
            self->showMessage();
            self->render();
        });
        // A message already in the state when the card is built counts as shown. Otherwise the
        // first change signal would announce it as if it were new.
        _lastMessage = _plan->state().message;
    }
    render();
}

BookReadingPlanCard::~BookReadingPlanCard() = default;

// With 10 pages set and 14 required the result is 14; with 20 set and 14 required it is 20; with
// none set it is the required 14. The goal is dereferenced below, so hasGoal() has to be tested
// first.
std::optional<int> BookReadingPlanCard::effectivePageTarget(const BookReadingPlanSummary &summary)
{
    if (!summary.hasGoal())
        return std::nullopt;
    const std::optional<int> daily = summary.goal->dailyPageTarget;
    const std::optional<int> required = summary.requiredDailyPages;
    if (daily && required)
        return std::max(*daily, *required);
    return daily ? daily : required;
}

// Also serves the minute bar. 15 of 20 gives 0.75, and 30 of 20 is cut to 1. The cast prevents
// integer division, and the early return keeps a zero out of the divisor.
double BookReadingPlanCard::pageShare(int pagesToday, int target)
{
    if (target == 0)
        return 1;
    return std::clamp(double(pagesToday) / target, 0.0, 1.0);
}

// A share of 0.666 becomes 66.6 and is shown as 67.
QString BookReadingPlanCard::percentText(double share)
{
    return StringX::persianNumber(qint64(std::round(100 * std::clamp(share, 0.0, 1.0)))) + u"٪"_s;
}

bool BookReadingPlanCard::isBusy() const
{
    if (!_plan)
        return false;
    const BookReadingPlanStatus status = _plan->state().status;
    return status == BookReadingPlanStatus::loading || status == BookReadingPlanStatus::saving;
}

QStringList BookReadingPlanCard::shownTexts() const
{
    return _texts;
}

QList<double> BookReadingPlanCard::barShares() const
{
    return _shares;
}

// During an animation this can differ from barShares(), which holds the final share. An unknown
// label yields a null pointer and so no value.
std::optional<double> BookReadingPlanCard::shownBarShare(const QString &label) const
{
    const QPointer<BooksAnimatedProgress> bar = _bars.value(label);
    return bar ? std::optional<double>(bar->shownValue()) : std::nullopt;
}

// Needs a plan. Consecutive changes carrying the same message show it once, while a change without
// a message resets the memory: the sequence "A", "A", none, "A" shows it twice.
void BookReadingPlanCard::showMessage()
{
    const std::optional<QString> &message = _plan->state().message;
    if (message && message != _lastMessage) {
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = *message});
    }
    _lastMessage = message;
}

void BookReadingPlanCard::render()
{
    // A copy, so the references taken from it below stay valid for the whole method.
    const BookReadingPlanState state = _plan ? _plan->state() : BookReadingPlanState{};
    _texts.clear();
    _shares.clear();
    // These three conditions exclude one another. A summary wins over the status, so a reload
    // leaves the plan visible, with its buttons disabled.
    _loading->setVisible(!state.summary && state.status == BookReadingPlanStatus::loading);
    _emptyBox->setVisible(!state.summary && state.status != BookReadingPlanStatus::loading);
    _body->setVisible(state.summary.has_value());
    if (!state.summary)
        return;
    const BookReadingPlanSummary &summary = *state.summary;
    const bool busy = isBusy();
    const bool configured = summary.hasGoal();
    _subtitle->setText(configured ? u"هدف امروز را کوچک و قابل‌انجام نگه دار."_s
                                  : u"یک هدف سبک بساز؛ بدون فشار و زنجیره اجباری."_s);
    _goalButton->setIconName(configured ? u"tune_rounded"_s : u"add_rounded"_s);
    _goalButton->setToolTip(configured ? u"ویرایش هدف"_s : u"ساخت هدف"_s);
    _goalButton->setAccessibleName(_goalButton->toolTip());
    _goalButton->setEnabled(!busy);
    _start->setEnabled(!busy);
    _schedule->setEnabled(!busy);
    _delete->setVisible(configured);
    _delete->setEnabled(!busy);

    QLayout *details = _details->layout();
    // The drawn shares have to be read before clearLayout() deletes the bars, because the pointers
    // in _bars turn null then. A bar interrupted on its way hands over the point it had reached.
    QHash<QString, double> shownShares;
    for (auto it = _bars.cbegin(); it != _bars.cend(); ++it)
        if (it.value())
            shownShares.insert(it.key(), it.value()->shownValue());
    _bars.clear();
    clearLayout(details);
    if (!configured) {
        const QString text =
            u"می‌توانی هدف را بر اساس صفحه، زمان یا تاریخ پایان تعریف کنی؛ تارنل فقط همان هدفی را که خودت تعیین کرده‌ای دنبال می‌کند."_s;
        auto *invite = appWrappedText(text, TypeRole::bodyMedium);
        invite->setMuted(true);
        details->addWidget(invite);
        _texts.append(text);
        return;
    }
    const BookReadingGoal &goal = *summary.goal;
    const std::optional<int> target = effectivePageTarget(summary);
    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    // The target can come from the finish day alone, without a daily page count. The chip prints
    // the plain figures, so 25 pages on a target of 20 reads 25 of 20 while the bar stops at 100
    // percent.
    if (target) {
        const QString text =
            StringX::persianNumber(summary.pagesToday) + u" از "_s + StringX::persianNumber(*target) + u" صفحه امروز"_s;
        chips->addWidget(new BooksMetricPill(u"menu_book_rounded"_s, text));
        _texts.append(text);
    }
    if (goal.dailyMinuteTarget) {
        const QString text = StringX::persianNumber(summary.minutesToday) + u" از "_s
                             + StringX::persianNumber(*goal.dailyMinuteTarget) + u" دقیقه امروز"_s;
        chips->addWidget(new BooksMetricPill(u"timer_rounded"_s, text));
        _texts.append(text);
    }
    if (goal.finishBy) {
        const QString text = u"تا "_s + DateFormatter::format(goal.finishBy->toLocal());
        chips->addWidget(new BooksMetricPill(u"flag_rounded"_s, text));
        _texts.append(text);
    }
    details->addWidget(chips);
    // The label is also the key under which a bar's drawn share passes from one build to the next,
    // so labels must differ. A bar last drawn at 0.40 with a new share of 0.55 starts at 0.40; one
    // not drawn before starts at its own share. The holder widget lets clearLayout() remove the
    // text row and the bar together.
    auto addBar = [&](const QString &label, double share) {
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *row = new QHBoxLayout;
        auto *name = new AppText(label, TypeRole::bodySmall);
        name->setMuted(true);
        row->addWidget(name, 1);
        const QString percent = percentText(share);
        auto *value = appBoldText(percent, TypeRole::bodySmall);
        value->setColor(schemeOf(this).primary);
        row->addWidget(value);
        column->addLayout(row);
        // From the share the previous build's bar drew.
        auto *bar = new BooksGlidingProgress(shownShares.value(label, share), share, 7);
        _bars.insert(label, bar);
        column->addWidget(bar);
        details->addWidget(holder);
        _texts.append(label + u" "_s + percent);
        _shares.append(share);
    };
    if (target)
        addBar(u"صفحه‌های امروز"_s, pageShare(summary.pagesToday, *target));
    // Raising the target to at least 1 makes 0 minutes on a target of 0 come out as 0 / 1 = 0, an
    // empty bar; for pages the same case gives a full one.
    if (goal.dailyMinuteTarget)
        addBar(u"زمان مطالعه امروز"_s, pageShare(summary.minutesToday, std::max(1, *goal.dailyMinuteTarget)));
    // No value and 0 are different cases: the first leaves the line out, the second says that the
    // book's pages are complete.
    if (summary.requiredDailyPages) {
        const QString text = *summary.requiredDailyPages != 0
                                 ? u"برای رسیدن به تاریخ هدفت، حدود "_s
                                       + StringX::persianNumber(*summary.requiredDailyPages)
                                       + u" صفحه در روز کافی است."_s
                                 : u"این کتاب از نظر صفحه کامل شده است 🌿"_s;
        auto *pace = appWrappedText(text, TypeRole::bodyMedium);
        pace->setObjectName(u"bookPlanPace"_s);
        details->addWidget(pace);
        _texts.append(text);
    }
}

// Lets one goal sheet be open at a time, and needs a summary to give the sheet its book and goal.
// The checks come before the guard below, so a second call that returns early does not clear the
// open sheet's flag.
QCoro::Task<void> BookReadingPlanCard::editGoal()
{
    if (_goalSheetOpen || !_plan || !_plan->state().summary)
        co_return;
    _goalSheetOpen = true;
    const QPointer<BookReadingPlanCard> self(this);
    // Clears the flag on cancel, save and exception alike. The card may be gone by then, hence the
    // pointer test.
    auto clear = qScopeGuard([self] {
        if (self)
            self->_goalSheetOpen = false;
    });
    // The machine's state may change while the sheet is open. This copy lives in the coroutine's
    // frame, so the book and goal handed over by reference stay valid until the sheet returns.
    const BookReadingPlanSummary summary = *_plan->state().summary;
    // Copied as well, because destroying the card during the wait also destroys _sheets and the
    // function object inside it.
    auto opener = _sheets.goal;
    const std::optional<BookReadingGoalDraft> draft = co_await opener(this, summary.book, summary.goal);
    // No member may be touched before this test. Without a draft no event is sent, and the goal
    // stays as it was.
    if (!self || !draft)
        co_return;
    self->_plan->add(BookReadingGoalSaved{draft->dailyPageTarget, draft->dailyMinuteTarget, draft->finishBy});
}

// Works like editGoal() with a flag of its own, but needs no summary because the sheet is given
// just the card.
QCoro::Task<void> BookReadingPlanCard::schedule()
{
    if (_scheduleSheetOpen || !_plan)
        co_return;
    _scheduleSheetOpen = true;
    const QPointer<BookReadingPlanCard> self(this);
    auto clear = qScopeGuard([self] {
        if (self)
            self->_scheduleSheetOpen = false;
    });
    auto opener = _sheets.schedule;
    const std::optional<BookReadingScheduleDraft> draft = co_await opener(this);
    if (!self || !draft)
        co_return;
    self->_plan->add(BookReadingScheduled{draft->scheduledAt, draft->duration});
}

// The refresh follows the awaited call, when today's figures may have changed. Without a plan
// reading can still start, and the refresh is skipped.
QCoro::Task<void> BookReadingPlanCard::startReading()
{
    if (!_startReading)
        co_return;
    const QPointer<BookReadingPlanCard> self(this);
    auto start = _startReading;
    co_await start();
    if (self && self->_plan)
        self->_plan->add(BookReadingPlanRefreshed{});
}

// Checks for a busy machine although render() disables the button, because this public method can
// be called without it.
void BookReadingPlanCard::deleteGoal()
{
    if (_plan && !isBusy())
        _plan->add(BookReadingGoalDeleted{});
}

} // namespace vevuvi
