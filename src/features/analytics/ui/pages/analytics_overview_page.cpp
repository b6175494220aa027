/*
 * Shows the trend overview of a selectable period and keeps it in step with a shared source of
 * analytics state. The period and an anchor day give the range from _from to _to; choosing or
 * moving it asks the source for that range, and a change reported by the source runs render.
 * render picks the loading, error or overview body, and fillSections passes on only the parts that
 * differ from those shown. When the page is shown or activated again, catchUp deals with a new day
 * or a range that is no longer its own.
 */
#include "features/analytics/ui/pages/analytics_overview_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"
#include "features/analytics/ui/widgets/life_connected_summary.h"
#include "features/analytics/ui/widgets/life_heatmap_chart.h"
#include "features/analytics/ui/widgets/life_insight_look.h"
#include "features/analytics/ui/widgets/life_insight_sections.h"
#include "features/analytics/ui/widgets/life_overview_panels.h"
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace analytics_period;

// Without a guide scope the child itself is returned, so callers can put the result into a layout
// in both cases and keep their own pointer to the child.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

// One rounded placeholder block.
class SkeletonBlock final : public QWidget {
public:
    explicit SkeletonBlock(int height, QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up on each paint, so a change of theme needs only a repaint. The container colour
        // is optional and falls back to the plain surface.
        const AppColorScheme &scheme = schemeOf(this);
        QColor fill = scheme.surfaceContainerHighest.value_or(scheme.surface);
        fill.setAlphaF(0.52f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        painter.fillPath(path, fill);
    }
};

struct ChipInfo {
    QString label;
    QString icon;
    TrendReportPeriod period;
};

const QList<ChipInfo> &chipInfos()
{
    static const QList<ChipInfo> infos{
        {u"۷ روز"_s, u"view_week_rounded"_s, TrendReportPeriod::weekly},
        {u"ماه"_s, u"calendar_view_month_rounded"_s, TrendReportPeriod::monthly},
        {u"۳ ماه"_s, u"date_range_rounded"_s, TrendReportPeriod::quarterly},
        {u"سال"_s, u"calendar_today_rounded"_s, TrendReportPeriod::yearly},
    };
    return infos;
}

QString messageOf(const AnalyticsState &state)
{
    // A message of only blanks counts as missing, and the general text below takes its place.
    if (state.failure && !state.failure->message().trimmed().isEmpty())
        return state.failure->message();
    return u"یک خطای موقت رخ داد. دوباره تلاش کن."_s;
}

} // namespace

ReportPeriodSelector::ReportPeriodSelector(Actions actions, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions))
{
    setObjectName(u"analytics-period-selector"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QBoxLayout *column = nullptr;
    AppCard *card = life_look::cardWithColumn(&column, 12, this);
    outer->addWidget(card);

    column->addWidget(life_look::boldText(u"بازه تحلیل"_s, TypeRole::titleMedium, card));

    auto *chipsHost = new QWidget;
    auto *chipsRow = new QHBoxLayout(chipsHost);
    chipsRow->setContentsMargins(0, 0, 0, 0);
    chipsRow->setSpacing(8);
    for (const ChipInfo &info : chipInfos()) {
        const TrendReportPeriod period = info.period;
        // The on/off value of the tap is ignored: a tap only reports the period, and setData
        // decides which chip is selected. setData pairs _chips with chipInfos by index, so both
        // must keep the same order.
        auto *chip = new AppSelectionChip(info.label, false, [this, period](bool) {
            if (_actions.change)
                _actions.change(period);
        });
        chip->setIconName(info.icon);
        chip->setObjectName(u"analytics-period-"_s + enumName(period));
        _chips.append(chip);
        chipsRow->addWidget(chip);
    }
    chipsRow->addStretch(1);
    // On a narrow card the chips scroll sideways instead of forcing the card wider.
    auto *chipsScroll = new QScrollArea(card);
    chipsScroll->setFrameShape(QFrame::NoFrame);
    chipsScroll->setWidgetResizable(true);
    chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsScroll->setWidget(chipsHost);
    // setWidget turns on the background fill of the widget it is given, so the fill has to be
    // switched off after that call to let the card show through.
    chipsScroll->viewport()->setAutoFillBackground(false);
    chipsHost->setAutoFillBackground(false);
    // Measured once the chips are in place, as the size hint depends on them; a row of 40 px gives
    // an area of 52 px.
    chipsScroll->setFixedHeight(chipsHost->sizeHint().height() + 12);
    column->addWidget(chipsScroll);

    auto *moveRow = new QHBoxLayout;
    moveRow->setSpacing(8);
    // In a right-to-left layout the row is mirrored and the previous button sits on the right, so
    // its arrow has to point right. The direction is read once here; a later change does not swap
    // the icons.
    const bool rtl = layoutDirection() == Qt::RightToLeft || QGuiApplication::layoutDirection() == Qt::RightToLeft;
    _previous = new AppIconButton(rtl ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s, u"بازه قبلی"_s, [this] {
        if (_actions.previous)
            _actions.previous();
    });
    _previous->setObjectName(u"analytics-period-previous"_s);
    _next = new AppIconButton(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, u"بازه بعدی"_s, [this] {
        if (_actions.next)
            _actions.next();
    });
    _next->setObjectName(u"analytics-period-next"_s);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = life_look::boldText({}, TypeRole::titleMedium, card);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setWordWrap(true);
    _range = new AppText({}, TypeRole::bodySmall, card);
    _range->setMuted(true);
    _range->setAlignment(Qt::AlignHCenter);
    _range->setWordWrap(true);
    texts->addWidget(_title);
    texts->addWidget(_range);
    moveRow->addWidget(_previous, 0, Qt::AlignVCenter);
    moveRow->addLayout(texts, 1);
    moveRow->addWidget(_next, 0, Qt::AlignVCenter);
    column->addLayout(moveRow);
}

void ReportPeriodSelector::setData(TrendReportPeriod period, const QString &title, const QString &rangeText,
                                   bool canMovePrevious, bool canMoveNext)
{
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(chipInfos()[i].period == period);
    _title->setText(title);
    // When title and range read the same, the second line is emptied and hidden so the text does
    // not appear twice; rangeLine then returns an empty string.
    _range->setText(rangeText == title ? QString() : rangeText);
    _range->setVisible(rangeText != title);
    _previous->setEnabled(canMovePrevious);
    _next->setEnabled(canMoveNext);
}

QString ReportPeriodSelector::title() const
{
    return _title->text();
}

QString ReportPeriodSelector::rangeLine() const
{
    return _range->text();
}

AnalyticsLoadingState::AnalyticsLoadingState(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"analytics-loading"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(new SkeletonBlock(104));
    _pair = new QBoxLayout(QBoxLayout::TopToBottom);
    _pair->setSpacing(14);
    _pair->addWidget(new SkeletonBlock(220), 1);
    _pair->addWidget(new SkeletonBlock(220), 1);
    column->addLayout(_pair);
    column->addWidget(new SkeletonBlock(320));
    column->addStretch(1);
}

void AnalyticsLoadingState::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At 899 px the two blocks are stacked, from 900 px they stand side by side. The direction is
    // set only when that changes, not on each resize.
    const bool side = event->size().width() >= 900;
    if (side != _sideBySide) {
        _sideBySide = side;
        _pair->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
}

AnalyticsOverviewPage::AnalyticsOverviewPage(std::shared_ptr<AnalyticsViewSource> analytics,
                                             std::shared_ptr<ClockService> clock, AnalyticsPageInputs inputs,
                                             QWidget *parent)
    : QWidget(parent), _analytics(std::move(analytics)), _clock(std::move(clock)), _inputs(std::move(inputs))
{
    setObjectName(u"analyticsOverviewPage"_s);
    _stack = new QStackedWidget;
    auto *loadingScroll = makeScrollColumn(_loading = new AnalyticsLoadingState, ScrollColumnBackground::transparent);
    // Has to be added first, because render selects the loading view by index 0.
    _stack->addWidget(loadingScroll);
    buildOverviewBody();

    CompactPageAppBarOptions bar;
    bar.subtitle = u"تغییرها، الگوها و داده‌های ثبت‌شده در طول زمان"_s;
    bar.icon = u"insights_rounded"_s;
    auto *refresh =
        new AppIconButton(u"refresh_rounded"_s, u"به‌روزرسانی روند"_s, [this] { refreshAll(); });
    refresh->setObjectName(u"analytics-refresh"_s);
    bar.actions = {refresh};
    bar.helpTopicId = u"topic.analytics"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"روند"_s, std::move(bar));
    auto *scaffold = new AppScaffold(_stack, options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppFirstVisibleReveal(u"main:analytics"_s, scaffold));

    // The range is computed from today and the anchor, so both must be set before
    // loadSelectedPeriod.
    _today = today();
    _anchor = _today;
    // Connected before the first request so that a change it causes is not missed. Having this as
    // the context ends the connection with the page.
    if (_analytics)
        connect(_analytics.get(), &AnalyticsViewSource::changed, this, [this] { render(); });
    loadSelectedPeriod();
    // Needed besides the signal: the source is shared and may already hold an overview, and
    // without a source this call selects the loading view.
    render();
}

AnalyticsOverviewPage::~AnalyticsOverviewPage() = default;

// Falls back to DateTime::now when no clock was given. The clock time is cut off, so the result
// can be compared with the days _from and _to.
DateTime AnalyticsOverviewPage::today() const
{
    return dayOf(_clock ? _clock->now() : DateTime::now());
}

void AnalyticsOverviewPage::buildOverviewBody()
{
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(holder);
    _content->setMaximumWidth(maxContentWidth);
    // Centred once it reaches its widest.
    holderRow->addStretch(0);
    holderRow->addWidget(_content, 1, Qt::AlignTop);
    holderRow->addStretch(0);
    _column = new QVBoxLayout(_content);
    _column->setContentsMargins(16, 12, 16, 32);
    AppFeedbackHost::keepBottomClear(_column, 32);
    _column->setSpacing(16);
    _scroll = makeScrollColumn(holder, ScrollColumnBackground::transparent);
    _scroll->setObjectName(u"analytics-scroll"_s);
    _stack->addWidget(_scroll);

    _pull = new AppPullToRefresh(
        _scroll,
        [this]() -> QCoro::Task<void> {
            // The pull ends at once: the task only sends the request, and the new data arrives
            // later through the source's changed signal.
            refreshAll();
            co_return;
        },
        _content);
    _column->addWidget(_pull);

    AppGuideScope *guides = _inputs.context.guideScope;
    _selector = new ReportPeriodSelector({[this](TrendReportPeriod period) { changePeriod(period); },
                                          [this] { movePeriod(-1); }, [this] { movePeriod(1); }});
    _column->addWidget(anchored(u"analytics.period"_s, guides, _selector));

    _preview = new LifeTrendPreviewCharts;
    _column->addWidget(anchored(u"analytics.trends"_s, guides, _preview));

    _changesRow = new QBoxLayout(QBoxLayout::TopToBottom);
    _changesRow->setSpacing(16);
    _changes = new LifeChangesPanel;
    _patterns = new LifePatternSection;
    _changesRow->addWidget(_changes, 1, Qt::AlignTop);
    _changesRow->addWidget(anchored(u"analytics.patterns"_s, guides, _patterns), 1, Qt::AlignTop);
    _column->addLayout(_changesRow);

    _recommendations = new LifeRecommendationSection;
    // render changes the visibility only when the recommendation changes, so the section has to
    // start out hidden for the case that there is none.
    _recommendations->hide();
    _column->addWidget(_recommendations);

    _column->addWidget(LifeSectionIntro::deeperLook());
    _gallery = new LifeTrendChartGallery;
    _column->addWidget(_gallery);

    _summaryRow = new QBoxLayout(QBoxLayout::TopToBottom);
    _summaryRow->setSpacing(16);
    _summary = new LifeConnectedSummary;
    _connections = new LifeConnectionsSection;
    // In the wide layout the stretch factors split the row 6 to 4: of 1000 px about 400 go to the
    // connections.
    _summaryRow->addWidget(_summary, 6, Qt::AlignTop);
    _summaryRow->addWidget(_connections, 4, Qt::AlignTop);
    _column->addLayout(_summaryRow);

    _heatmap = new LifeHeatmapChart;
    _heatmap->hide();
    _column->addWidget(_heatmap);

    _details = new LifeLegacyDetailsCard(
        [this] {
            if (_inputs.onCorrelations)
                _inputs.onCorrelations();
        },
        [this] {
            if (_inputs.onReport)
                _inputs.onReport();
        });
    _column->addWidget(_details);
    _column->addStretch(1);
}

// Works out the range, updates the selector and then sends the request. The range comes first
// because the selector and render both read it, and sending may already bring a change back.
// Callers run render afterwards.
void AnalyticsOverviewPage::loadSelectedPeriod()
{
    const ReportRange range = fullRangeFor(_period, _anchor, _today);
    _from = range.start;
    _to = range.end;
    refreshSelector();
    if (_analytics)
        _analytics->add(AnalyticsRangeChanged{_from, _to});
}

void AnalyticsOverviewPage::refreshSelector()
{
    _selector->setData(_period, periodTitle(), rangeText(_from, _to), canMovePrevious(), canMoveNext());
}

QString AnalyticsOverviewPage::periodTitle() const
{
    return analytics_period::periodTitle(_period, _anchor, _from, _to);
}

bool AnalyticsOverviewPage::canMoveNext() const
{
    return analytics_period::canMoveNext(_period, _anchor, _today);
}

bool AnalyticsOverviewPage::canMovePrevious() const
{
    return analytics_period::canMovePrevious(_period, _anchor);
}

// Both ends count as inside. The clock is asked again instead of using _today, so a page left open
// past midnight goes by the new day at its next render.
bool AnalyticsOverviewPage::selectedRangeContainsToday() const
{
    const DateTime t = today();
    return !t.isBefore(_from) && !t.isAfter(_to);
}

// The anchor goes back to today, so switching the period while looking at a past month shows the
// range for today, not one within that month.
void AnalyticsOverviewPage::changePeriod(TrendReportPeriod period)
{
    _period = period;
    _today = today();
    _anchor = _today;
    loadSelectedPeriod();
    render();
}

void AnalyticsOverviewPage::movePeriod(int step)
{
    if (step > 0 && !canMoveNext())
        return;
    if (step < 0 && !canMovePrevious())
        return;
    _anchor = shiftAnchor(_period, _anchor, step);
    loadSelectedPeriod();
    render();
}

// The request carries no range: the source reloads the one it holds.
void AnalyticsOverviewPage::refreshAll()
{
    if (_analytics)
        _analytics->add(AnalyticsRefreshRequested{});
}

void AnalyticsOverviewPage::openMetric(LifeTrendMetric metric)
{
    // A detail page can open only once an overview has been loaded. It gets a copy of that
    // overview with the period and title of this moment, while the source stays shared with this
    // page.
    if (!_analytics || !_analytics->state().lifeOverview)
        return;
    const std::shared_ptr<NavigationService> navigation = _inputs.context.navigation;
    if (!navigation)
        return;
    // The page stack owns the page; the push completes when it is popped.
    spawnReported(navigation->pushPage(
        [source = _analytics, metric, overview = *_analytics->state().lifeOverview, period = _period,
         title = periodTitle()] { return new LifeTrendMetricDetailPage(source, metric, overview, period, title); }));
}

void AnalyticsOverviewPage::openConnection(const LifeFeatureConnection &connection)
{
    if (!_inputs.onRecommendation)
        return;
    // The connection is wrapped as a recommendation so that it opens through the same callback.
    // The prefix keeps its id apart from others: a connection with the id "sleep" becomes
    // "connection-sleep".
    LifeRecommendation recommendation;
    recommendation.id = u"connection-"_s + connection.id;
    recommendation.title = connection.label;
    recommendation.body = connection.summary;
    recommendation.tone = LifeRecommendationTone::information;
    recommendation.priority = 0;
    recommendation.actionLabel = u"بازکردن "_s + connection.label;
    recommendation.target = connection.target;
    _inputs.onRecommendation(recommendation);
}

// Becoming active and being shown can happen apart from each other, so both lead to catchUp. A
// repeated call sends nothing while the day and the range still match.
void AnalyticsOverviewPage::setActive(bool active)
{
    if (active)
        catchUp();
}

void AnalyticsOverviewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    catchUp();
}

void AnalyticsOverviewPage::catchUp()
{
    const DateTime now = today();
    if (now != _today) {
        // A range that held the old today moves on with it.
        const bool heldToday = !_today.isBefore(_from) && !_today.isAfter(_to);
        // Whether the range held the old day had to be worked out first, because this overwrites
        // it.
        _today = now;
        if (heldToday) {
            // If the range held Monday and the page is opened again on Tuesday, the anchor moves
            // to Tuesday and that range is loaded. A range from last year stays where it is.
            _anchor = now;
            loadSelectedPeriod();
            render();
            return;
        }
        // The range stays, but how far forward it can move depends on today and may have changed.
        refreshSelector();
    }
    if (!_analytics)
        return;
    const AnalyticsState &state = _analytics->state();
    if (!state.from || !state.to)
        return;
    // The source is shared, so its state can hold a range that was not selected here; the page
    // then asks for its own again. Only the days are compared, because the state's values can
    // carry a clock time.
    if (dayOf(*state.from) != _from || dayOf(*state.to) != _to) {
        _analytics->add(AnalyticsRangeChanged{_from, _to});
    }
}

void AnalyticsOverviewPage::showError(const QString &title)
{
    const QString message = messageOf(_analytics->state());
    // render comes here on each change while the error lasts, so an unchanged error keeps its view
    // instead of having it rebuilt.
    if (_error && title == _errorTitle && message == _errorMessage)
        return;
    _errorTitle = title;
    _errorMessage = message;
    if (_error) {
        _stack->removeWidget(_error);
        // deleteLater keeps the old view alive until control is back in the event loop, so a
        // handler of its retry button that is still running can finish.
        _error->deleteLater();
    }
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    column->addStretch(1);
    auto *error = new ErrorState(title, message, u"تلاش دوباره"_s, [this] { refreshAll(); });
    column->addWidget(error, 0, Qt::AlignHCenter);
    column->addStretch(1);
    _error = host;
    _stack->addWidget(_error);
}

// Loaded data outranks the status: once summary and overview are both there, the overview stays up
// during later loads and even after a failure. The error view appears only when one of them is
// missing and the status is failure; the other gaps count as loading.
void AnalyticsOverviewPage::render()
{
    if (!_analytics) {
        _body = Body::loading;
        _stack->setCurrentIndex(0);
        return;
    }
    const AnalyticsState &state = _analytics->state();
    if (state.status == AnalyticsViewStatus::loading && !state.basicSummary) {
        _body = Body::loading;
    } else if (state.status == AnalyticsViewStatus::failure && !state.basicSummary) {
        _body = Body::error;
        showError(u"روند فعلاً باز نشد"_s);
    } else if (!state.basicSummary) {
        _body = Body::loading;
    } else if (state.lifeOverview) {
        _body = Body::overview;
    } else if (state.status != AnalyticsViewStatus::failure) {
        _body = Body::loading;
    } else {
        _body = Body::error;
        showError(u"تحلیل پیشرفته فعلاً باز نشد"_s);
    }

    if (_body == Body::loading) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (_body == Body::error) {
        _stack->setCurrentWidget(_error);
        return;
    }
    // The sections follow the period of the range their data belongs to: while another range
    // loads, they keep the one they show.
    const bool ownRange = state.from && state.to && dayOf(*state.from) == _from && dayOf(*state.to) == _to;
    const TrendReportPeriod period = ownRange || !_shown ? _period : _shownPeriod;
    if (!_shown || *_shown != *state.lifeOverview || period != _shownPeriod)
        fillSections(*state.lifeOverview, period);
    std::optional<LifeRecommendation> recommendation;
    // The guidance is for today, so it is offered only when the range includes today. _shown can
    // be read here, because an empty one has just been filled by fillSections.
    if (selectedRangeContainsToday() && !_shown->recommendations.isEmpty())
        recommendation = _shown->recommendations.first();
    if (recommendation != _shownRecommendation) {
        _shownRecommendation = recommendation;
        if (recommendation) {
            _recommendations->setData({*recommendation}, [this](const LifeRecommendation &r) {
                if (_inputs.onRecommendation)
                    _inputs.onRecommendation(r);
            });
        }
        _recommendations->setVisible(bool(recommendation));
    }
    _stack->setCurrentWidget(_scroll);
}

void AnalyticsOverviewPage::fillSections(const LifeTrendOverview &overview, TrendReportPeriod period)
{
    ++_fills;
    // The charts and the summary are refilled only when days or period change; a reload that
    // alters just the signals leaves them alone. This must be worked out before _shownPeriod is
    // overwritten, or a switch of period over equal days would go unnoticed.
    const bool sameDays = _shown && _shown->days == overview.days && period == _shownPeriod;
    _shownPeriod = period;
    if (!sameDays) {
        _preview->setData(overview.days, period, [this](LifeTrendMetric metric) { openMetric(metric); });
        const QList<LifeFeatureConnection> active = overview.personalization.activeConnections();
        _gallery->setData(overview.days, period,
                          active.isEmpty() ? std::nullopt : std::optional<QString>(active.first().id));
        _summary->setSnapshots(overview.days);
        // The weekly view hides the heatmap and leaves its data as it was. Leaving the weekly view
        // changes the period, so the heatmap is filled again before it is shown.
        const bool heat = period != TrendReportPeriod::weekly;
        if (heat)
            _heatmap->setData(overview.days, period);
        _heatmap->setVisible(heat);
    }
    if (!_shown || _shown->signals != overview.signals)
        _changes->setTrendSignals(overview.signals);
    if (!_shown || _shown->patterns != overview.patterns || _shown->learnings != overview.learnings)
        _patterns->setData(overview.patterns, overview.learnings);
    if (!_shown || _shown->personalization != overview.personalization)
        _connections->setData(overview.personalization,
                              [this](const LifeFeatureConnection &connection) { openConnection(connection); });
    // Stored last, because the comparisons above need the previous overview.
    _shown = overview;
}

void AnalyticsOverviewPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void AnalyticsOverviewPage::arrange(int width)
{
    const bool wide = width >= wideWidth;
    // Resizes that stay on one side of wideWidth end here without touching the layouts.
    if (wide == _wide && _column->contentsMargins().left() == (wide ? 28 : 16))
        return;
    _wide = wide;
    const int side = wide ? 28 : 16;
    _column->setContentsMargins(side, 12, side, 32);
    // Writing the four margins sets the bottom one again too, so the call made in
    // buildOverviewBody is repeated after it.
    AppFeedbackHost::keepBottomClear(_column, 32);
    const QBoxLayout::Direction direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    _changesRow->setDirection(direction);
    _summaryRow->setDirection(direction);
}

} // namespace vevuvi
