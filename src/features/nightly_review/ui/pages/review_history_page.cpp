/*
 * Shows the stored reviews as a column of cards that are built row by row on demand. Showing the
 * page adds a history request to the bloc, whose change signal leads to onState. That method
 * compares the state's history with what is on display and resets the rows on a difference. The
 * row factory reads the page's own copy of the history, so this copy and the row count have to
 * change together.
 */
#include "features/nightly_review/ui/pages/review_history_page.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

ReviewHistoryPage::ReviewHistoryPage(std::shared_ptr<NightlyReviewBloc> bloc, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc))
{
    setObjectName(u"review-history-page"_s);
    _list = new LazyRowColumn;
    _list->setMaximumWidth(1180);
    _list->setSpacing(10);
    _list->setInsets(QMargins(16, 12, 16, 32));
    _list->setEstimatedRowHeight(120);
    _list->setRowFactory([this](int row, QWidget *parent) { return card(row, parent); });
    auto *centred = new QWidget;
    auto *rowLayout = new QHBoxLayout(centred);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(_list, 1, Qt::AlignTop);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"تاریخچهٔ مرورها"_s);
    auto *scaffold = new AppScaffold(makeScrollColumn(centred, ScrollColumnBackground::transparent), options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // The page also works without a bloc: the history then counts as empty. Passing this as the
    // context ends the connection when the page is destroyed.
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
    // The bloc may already hold a history, and the signal reports only later changes.
    onState();
}

ReviewHistoryPage::~ReviewHistoryPage() = default;

void ReviewHistoryPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_bloc && !_bloc->isClosed())
        _bloc->add(NightlyReviewHistoryRequested{});
}

QString ReviewHistoryPage::dateText(const DateTime &date)
{
    // The day is taken after the change to local time: 21:30 UTC at +03:30 is 01:00 on the next
    // day, which can also be another month.
    const PersianDate day = PersianDateConverter::fromGregorian(date.toLocal());
    return StringX::toPersianDigits(u"%1/%2/%3"_s.arg(day.year()).arg(day.month()).arg(day.day()));
}

QString ReviewHistoryPage::scoresText(const NightlyReview &review)
{
    return u"حال %1 • تمرکز %2 • اضطراب %3"_s.arg(StringX::persianNumber(review.moodScore),
                                                  StringX::persianNumber(review.focusScore),
                                                  StringX::persianNumber(review.anxietyScore));
}

void ReviewHistoryPage::onState()
{
    const QList<NightlyReview> history = _bloc ? _bloc->state().history : QList<NightlyReview>{};
    QStringList keys;
    keys.reserve(history.size());
    // A key such as "a:2" is the id with its revision, so an edited review is noticed only if its
    // revision changed. The order of the keys counts too.
    for (const NightlyReview &review : history)
        keys << review.id + u':' + QString::number(review.revision);
    if (keys == _shownKeys && _list->rowCount() == history.size())
        return;
    _shownKeys = keys;
    // The factory indexes _shown by row, so the new history must be in place before the rows are
    // reset.
    _shown = history;
    _list->resetRows(int(history.size()));
}

QWidget *ReviewHistoryPage::card(int row, QWidget *parent) const
{
    // The row must lie below the size of _shown.
    const NightlyReview &review = _shown.at(row);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *date = new AppText(dateText(review.reviewDate), TypeRole::titleSmall);
    column->addWidget(date);
    column->addWidget(new AppText(scoresText(review), TypeRole::bodyMedium));
    auto *bar = new AppLinearProgress(6);
    bar->setProgress(review.completionRate);
    column->addWidget(bar);
    // A review without notes gets no empty line.
    if (!review.notes.isEmpty()) {
        auto *note = new AppText(review.notes, TypeRole::bodySmall);
        note->setWordWrap(true);
        note->setMuted(true);
        column->addWidget(note);
    }
    auto *card = new AppCard(content, parent);
    card->setObjectName(u"nightly-history:"_s + review.id);
    return card;
}

} // namespace vevuvi
