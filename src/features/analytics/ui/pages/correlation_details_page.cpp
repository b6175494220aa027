/*
 * Shows the correlations of the shared analytics state as cards with charts, or a spinner or a
 * note when there are none to show. Every change of the source runs render(), which picks the
 * stack page and has buildCards() replace the cards only when the list differs from the one in
 * _shown. Width reaches the page through an event filter on the stack, which either rebuilds for a
 * new column count or lets fitCells() adjust the heights.
 */
#include "features/analytics/ui/pages/correlation_details_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/widgets/correlation_chart.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

CorrelationDetailsPage::CorrelationDetailsPage(std::shared_ptr<AnalyticsViewSource> analytics, QWidget *parent)
    : QWidget(parent), _analytics(std::move(analytics))
{
    // The stack's order matters: render() picks the spinner as index 0 and the empty note as index
    // 1, so both must be added in this order and before the scroll area.
    setObjectName(u"correlationDetailsPage"_s);
    _stack = new QStackedWidget;
    _stack->addWidget(new LoadingState);

    auto *emptyHost = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyHost);
    emptyColumn->setContentsMargins(16, 16, 16, 16);
    emptyColumn->addStretch(1);
    QBoxLayout *cardColumn = nullptr;
    AppCard *card = life_look::cardWithColumn(&cardColumn, 0, emptyHost);
    card->setObjectName(u"correlations-empty"_s);
    card->setMaximumWidth(520);
    auto *text = new AppText(
        u"هنوز دادهٔ مشترکی برای بررسی رابطه‌ها وجود ندارد. با ثبت روز‌های بیشتر، این بخش خودکار شکل می‌گیرد."_s,
        TypeRole::bodyMedium, card);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    cardColumn->addWidget(text);
    emptyColumn->addWidget(card, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    _stack->addWidget(emptyHost);

    _scroll = makeScrollColumn(new QWidget, ScrollColumnBackground::transparent);
    _scroll->setObjectName(u"correlations-scroll"_s);
    _stack->addWidget(_scroll);

    CompactPageAppBarOptions bar;
    bar.subtitle =
        u"رابطه‌ها فقط وقتی ضریب می‌گیرند که دادهٔ کافی و متغیر وجود داشته باشد"_s;
    bar.icon = u"compare_arrows_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"جزئیات همبستگی"_s, std::move(bar));
    options.maxContentWidth = 1280;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppScaffold(_stack, options));

    // Columns and cell heights are worked out from the stack's width, not the page's, so its
    // resizes are the ones to watch.
    _stack->installEventFilter(this);
    if (_analytics)
        connect(_analytics.get(), &AnalyticsViewSource::changed, this, [this] { render(); });
    render();
}

CorrelationDetailsPage::~CorrelationDetailsPage() = default;

void CorrelationDetailsPage::render()
{
    // Without a source the stack stays on its first page, the spinner.
    if (!_analytics)
        return;
    const AnalyticsState &state = _analytics->state();
    if (!state.report && state.status == AnalyticsViewStatus::initial && !_startAsked) {
        _startAsked = true;
        // The request waits for the event loop, so nothing is sent from inside the constructor or
        // a change signal. The state is checked again then, because another page on the same
        // source may have started a load meanwhile. With this page as context, the timer is
        // dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (_analytics->state().status == AnalyticsViewStatus::initial && !_analytics->state().report)
                _analytics->add(AnalyticsStarted{30});
        });
    }
    // A report already held keeps its cards on screen during a later load; the spinner is for
    // having nothing yet.
    if (!state.report
        && (state.status == AnalyticsViewStatus::loading || state.status == AnalyticsViewStatus::initial)) {
        _body = Body::spinner;
        _stack->setCurrentIndex(0);
        return;
    }
    const QList<CorrelationResult> correlations =
        state.report ? state.report->correlations : QList<CorrelationResult>{};
    if (correlations.isEmpty()) {
        _body = Body::empty;
        // Forgetting the list stops resizes from building cards and makes the next non-empty list
        // build anew, even if it equals the last one.
        _shown.reset();
        _stack->setCurrentIndex(1);
        return;
    }
    _body = Body::cards;
    if (!_shown || *_shown != correlations) {
        _shown = correlations;
        buildCards();
    }
    _stack->setCurrentWidget(_scroll);
}

bool CorrelationDetailsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _stack && event->type() == QEvent::Resize && _shown) {
        if (columnsFor(_stack->width()) != _columns)
            buildCards();
        else
            fitCells();
    }
    return QWidget::eventFilter(watched, event);
}

// Needs _shown to hold a list. With two columns, the card at index 3 lands in row 1, column 1.
void CorrelationDetailsPage::buildCards()
{
    _columns = columnsFor(_stack->width());
    const bool grid = _columns == 2;
    auto *content = new QWidget;
    auto *layout = new QGridLayout(content);
    layout->setContentsMargins(16, 12, 16, 32);
    AppFeedbackHost::keepBottomClear(layout, 32);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(grid ? 14 : 12);
    _charts.clear();
    _cards.clear();
    for (int i = 0; i < _shown->size(); ++i) {
        QBoxLayout *column = nullptr;
        AppCard *card = life_look::cardWithColumn(&column, 0, content);
        _cards.append(card);
        auto *chart = new CorrelationChart(_shown->at(i), grid ? 170 : 190, card);
        column->addWidget(chart);
        _charts.append(chart);
        layout->addWidget(card, grid ? i / 2 : i, grid ? i % 2 : 0, Qt::AlignTop);
    }
    for (int c = 0; c < _columns; ++c)
        layout->setColumnStretch(c, 1);
    // The row after the last card takes the spare height, so few cards stay at the top.
    layout->setRowStretch(layout->rowCount(), 1);
    // The scroll area deletes its former content here, and with it the old cards; both lists
    // already point to the new ones.
    _scroll->setWidget(content);
    fitCells();
}

// Takes off the side margins (32) and the gap (14): a stack 1000 wide gives cells of 477 and a
// minimum height of 289. One column sets the minimum to 0.
void CorrelationDetailsPage::fitCells()
{
    // Grid cells are 1.65 times as wide as high, or as high as their card needs.
    const int cellWidth = (_stack->width() - 32 - 14) / 2;
    for (AppCard *card : std::as_const(_cards))
        card->setMinimumHeight(_columns == 2 ? int(cellWidth / 1.65) : 0);
}

} // namespace vevuvi
