/*
 * Builds a fixed frame once, with a thin progress bar and the privacy note, and swaps a single
 * body widget beneath it as the tracking machine's state changes. Each change signal leads to
 * render(), which picks one of three pictures from the state and rebuilds the body only when the
 * picture, the analytics or the calendar system differs from what was last drawn. Otherwise the
 * body stays, and fresh life data is handed to the existing connections widget. The view sends its
 * two analysis requests to the machine and reads the results back from its state.
 */
#include "features/cycle_tracker/ui/cycle_insights_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/cycle_tracker/ui/cycle_insight_cards.h"
#include "features/cycle_tracker/ui/cycle_life_connections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleInsightsView::privacyText =
    u"تارنل فقط الگوی داده‌هایی را که خودتان ثبت کرده‌اید خلاصه می‌کند. این تحلیل تشخیص پزشکی یا رابطه علت‌ومعلولی نیست."_s;
const QString CycleInsightsView::loadingText = u"در حال جمع‌بندی ثبت‌های پریود…"_s;
// Title and text of the empty card, used both when there is no snapshot and none is loading, and
// when a snapshot has nothing recorded in it.
const QString CycleInsightsView::emptyTitle = u"تحلیل با ثبت‌ها شکل می‌گیرد"_s;
const QString CycleInsightsView::emptyText =
    u"با ثبت چند پریود و چند روز از علائم، اینجا روند فاصله بین پریودها، خونریزی، درد و علائم خودتان را می‌بینید."_s;

namespace {

QLabel *iconOf(const QString &name, int size, const QColor &color, const QWidget *context)
{
    auto *icon = new QLabel;
    // The new label has no parent yet, so the pixel ratio comes from a widget that already exists;
    // the fixed size below is in logical pixels.
    icon->setPixmap(AppIcons::pixmap(name, size, color, context->devicePixelRatioF()));
    icon->setFixedSize(size, size);
    return icon;
}

AppCard *noteCard(const QString &icon, const QString &text, const QWidget *context)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // Aligned to the top, so the icon stays beside the first line when the text wraps.
    line->addWidget(iconOf(icon, 22, AppTheme::of(context).colorScheme.primary, context), 0, Qt::AlignTop);
    auto *label = new AppText(text, TypeRole::bodySmall);
    label->setWordWrap(true);
    line->addWidget(label, 1);
    auto *card = new AppCard(row);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(12);
    card->setRadius(14);
    return card;
}

// One non-zero count is enough: a single period with no completed cycle and no logged day still
// brings up the cards, though some of them may have little to show.
bool hasData(const CycleAnalyticsSnapshot &analytics)
{
    return analytics.statistics.completedCycleCount > 0 || analytics.statistics.periodCount > 0
           || analytics.loggedDayCount > 0;
}

} // namespace

// The steps are 0 to 1, 2 to 3, and 4 or more cycles, so 3 still gives the "taking shape" note and
// 4 the one on how cycles are counted.
QString CycleInsightsView::dataQualityText(int loggedCycleCount)
{
    if (loggedCycleCount <= 1)
        return u"فعلاً داده کمی دارید؛ درصد علائم با ثبت پریودهای بیشتر پایدارتر می‌شود."_s;
    if (loggedCycleCount <= 3)
        return u"الگوها در حال شکل‌گیری‌اند. ادامه ثبت منظم، مقایسه پریودها را قابل‌اعتمادتر می‌کند."_s;
    return u"برای مقایسه علائم، فقط پریودهایی محاسبه شده‌اند که حداقل یک ثبت روزانه داشته‌اند."_s;
}

CycleInsightsView::CycleInsightsView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                                     QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _select(std::move(select))
{
    setObjectName(u"CycleInsightsView"_s);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    _progress = new AppLinearProgress(2);
    _progress->setObjectName(u"cycle-insights-refreshing"_s);
    _column->addWidget(_progress);
    _column->addWidget(noteCard(u"insights_rounded"_s, privacyText, this));
    connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    // Draws the current state at once, since the signal only reports later changes.
    render();
    // The queued call holds the machine weakly, so it does not prolong its life, and having this
    // view as context drops the call if the view is destroyed first.
    const std::weak_ptr<CycleTrackingMachine> weak = _machine;
    QTimer::singleShot(0, this, [weak] {
        if (const auto machine = weak.lock()) {
            sendToCycleMachine(machine, CycleAnalyticsRequested{});
            sendToCycleMachine(machine, CycleLifeAnalyticsRequested{});
        }
    });
}

bool CycleInsightsView::isRefreshing() const
{
    // Asks for the explicit hidden flag and not isVisible(), which would be false whenever the
    // view itself is not on screen.
    return !_progress->isHidden();
}

void CycleInsightsView::render()
{
    const CycleTrackingState &state = _machine->state();
    const CycleCalendarSystem system = state.settings ? state.settings->calendarSystem() : CycleCalendarSystem::persian;
    // The bar is for a reload over an existing snapshot; a first load has the loading card
    // instead.
    _progress->setVisible(state.analyticsLoading && state.analytics.has_value());
    Shown next = Shown::empty;
    // No snapshot means loading or empty by the flag; a snapshot whose counts are all zero keeps
    // the default, empty.
    if (!state.analytics)
        next = state.analyticsLoading ? Shown::loading : Shown::empty;
    else if (hasData(*state.analytics))
        next = Shown::cards;
    // The same picture again: keep what is on screen.
    if (_body && next == _shown && (next != Shown::cards || (_drawn == state.analytics && _drawnSystem == system))) {
        // Life data can change while the cycle analytics stay equal. Updating the live widget
        // avoids a rebuild of the cards, which would also lose the metric the user had picked
        // there.
        if (_life)
            _life->setInputs(state.lifeAnalytics, state.lifeAnalyticsLoading);
        return;
    }
    _shown = next;
    // Keeps a copy of the snapshot, so the next state can be compared with it by value.
    _drawn = state.analytics;
    _drawnSystem = system;
    if (_body) {
        // The old body leaves the layout and is hidden at once, so that two bodies never share the
        // column. Its deletion waits for the event loop, as a render may be started by a click
        // inside that body.
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // Both pointed into the old body; they stay null unless the cards branch below sets them
    // again.
    _cards = nullptr;
    _life = nullptr;
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 12);
    body->setSpacing(12);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    if (next == Shown::loading) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new AppProgressRing(22));
        line->addWidget(new AppText(loadingText, TypeRole::bodyMedium), 1);
        auto *card = new AppCard(row);
        card->setObjectName(u"cycle-insights-loading"_s);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(12);
        card->setRadius(14);
        body->addWidget(card);
    } else if (next == Shown::empty) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setSpacing(8);
        column->addWidget(iconOf(u"spa_rounded"_s, 44, scheme.primary, this), 0, Qt::AlignHCenter);
        auto *title = new AppText(emptyTitle, TypeRole::titleMedium);
        AppTextStyle style = AppTextStyles::role(this, TypeRole::titleMedium);
        style.weight = 700;
        title->setTextStyle(style);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *text = new AppText(emptyText, TypeRole::bodySmall);
        text->setMuted(true);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        QPointer<CycleInsightsView> self(this);
        // A click does nothing when the view is gone or was given no callback.
        auto *history = new AppButton(AppButtonVariant::secondary, u"دیدن تاریخچه"_s, [self] {
            if (self && self->_select)
                self->_select(CycleSection::history);
        });
        history->setObjectName(u"cycle-insights-history"_s);
        column->addWidget(history, 0, Qt::AlignHCenter);
        auto *card = new AppCard(box);
        card->setObjectName(u"cycle-insights-empty"_s);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(12);
        card->setRadius(14);
        body->addWidget(card);
    } else {
        const CycleAnalyticsSnapshot &analytics = *state.analytics;
        _cards = new QWidget;
        auto *cards = new QVBoxLayout(_cards);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(12);
        cards->addWidget(new CycleStatisticsGrid(analytics));
        // Both charts read the same points and take the calendar system at construction, so a
        // changed system needs a rebuild, which is why it is part of the comparison above.
        cards->addWidget(new CycleTrendChart(analytics.trendPoints, CycleTrendMetric::cycleLength, system));
        cards->addWidget(new CycleTrendChart(analytics.trendPoints, CycleTrendMetric::periodLength, system));
        cards->addWidget(makeCycleBleedingDistributionCard(analytics));
        cards->addWidget(makeCycleSymptomFrequencyCard(analytics));
        cards->addWidget(makeCyclePainPatternCard(analytics));
        auto *quality = noteCard(u"info_outline_rounded"_s, dataQualityText(analytics.loggedCycleCount), this);
        quality->setObjectName(u"cycle-insights-quality"_s);
        cards->addWidget(quality);
        // A new widget has no data of its own and would miss the current life snapshot until the
        // next state change without this call.
        _life = new CycleLifeConnections;
        _life->setInputs(state.lifeAnalytics, state.lifeAnalyticsLoading);
        cards->addWidget(_life);
        body->addWidget(_cards);
    }
    _column->addWidget(_body);
}

} // namespace vevuvi
