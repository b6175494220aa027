#pragma once

#include "core/datetime/date_time.h"
#include "features/analytics/domain/life_feature_connection.h"
#include "features/analytics/domain/life_recommendation.h"
#include "features/analytics/domain/life_trend_metric.h"
#include "features/analytics/domain/life_trend_overview.h"
#include "features/analytics/domain/trend_report_period.h"
#include "features/analytics/ui/analytics_page_inputs.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AnalyticsViewSource;
class AppIconButton;
class AppPullToRefresh;
class AppSelectionChip;
class AppText;
class ClockService;
class LifeChangesPanel;
class LifeConnectedSummary;
class LifeConnectionsSection;
class LifeHeatmapChart;
class LifeLegacyDetailsCard;
class LifePatternSection;
class LifeRecommendationSection;
class LifeTrendChartGallery;
class LifeTrendPreviewCharts;

// The period card: four chips, the previous and next buttons around the title and, when it
// differs from the title, the range.
class ReportPeriodSelector : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(TrendReportPeriod)> change;
        std::function<void()> previous;
        std::function<void()> next;
    };

    explicit ReportPeriodSelector(Actions actions, QWidget *parent = nullptr);

    void setData(TrendReportPeriod period, const QString &title, const QString &rangeText, bool canMovePrevious,
                 bool canMoveNext);

    QList<AppSelectionChip *> chips() const { return _chips; }
    AppIconButton *previousButton() const noexcept { return _previous; }
    AppIconButton *nextButton() const noexcept { return _next; }
    QString title() const;
    // Empty while the range line is hidden.
    QString rangeLine() const;

private:
    Actions _actions;
    QList<AppSelectionChip *> _chips;
    AppIconButton *_previous;
    AppIconButton *_next;
    AppText *_title;
    AppText *_range;
};

// The six placeholder blocks shown before the first summary: 104 high, two of 220 (side by side
// from 900 pixels of width) and 320.
class AnalyticsLoadingState : public QWidget {
    Q_OBJECT

public:
    explicit AnalyticsLoadingState(QWidget *parent = nullptr);
    bool isSideBySide() const noexcept { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *_pair;
    bool _sideBySide = false;
};

// The insights tab and the "/analytics" page: the choice of a week, a Jalali month, three months
// or a year, and the sections of the range's life overview that the scope's analytics machine
// computes. The page owns only the period and its range; it sends the range again when it is
// shown after another page chose a different one, and follows a new day.
class AnalyticsOverviewPage : public QWidget {
    Q_OBJECT

public:
    enum class Body { loading, error, overview };

    static constexpr int wideWidth = 1080;
    static constexpr int maxContentWidth = 1480;

    AnalyticsOverviewPage(std::shared_ptr<AnalyticsViewSource> analytics, std::shared_ptr<ClockService> clock,
                          AnalyticsPageInputs inputs, QWidget *parent = nullptr);
    ~AnalyticsOverviewPage() override;

    TrendReportPeriod period() const noexcept { return _period; }
    const DateTime &anchor() const noexcept { return _anchor; }
    const DateTime &from() const noexcept { return _from; }
    const DateTime &to() const noexcept { return _to; }
    QString periodTitle() const;
    bool canMoveNext() const;
    bool canMovePrevious() const;
    bool selectedRangeContainsToday() const;

    void changePeriod(TrendReportPeriod period);
    void movePeriod(int step);
    void refreshAll();
    // Pushes the metric's detail page over the overview the machine holds; nothing without one.
    void openMetric(LifeTrendMetric metric);
    void openConnection(const LifeFeatureConnection &connection);

    // The shell's slot shows (true) or hides the page.
    Q_INVOKABLE void setActive(bool active);

    Body body() const noexcept { return _body; }
    bool isWide() const noexcept { return _wide; }
    ReportPeriodSelector *selector() const noexcept { return _selector; }
    QWidget *errorView() const noexcept { return _error; }
    QString errorTitle() const { return _errorTitle; }
    QString errorMessage() const { return _errorMessage; }
    LifeTrendPreviewCharts *previewCharts() const noexcept { return _preview; }
    LifeChangesPanel *changesPanel() const noexcept { return _changes; }
    LifePatternSection *patternSection() const noexcept { return _patterns; }
    LifeRecommendationSection *recommendationSection() const noexcept { return _recommendations; }
    LifeTrendChartGallery *gallery() const noexcept { return _gallery; }
    LifeConnectedSummary *connectedSummary() const noexcept { return _summary; }
    LifeConnectionsSection *connectionsSection() const noexcept { return _connections; }
    LifeHeatmapChart *heatmap() const noexcept { return _heatmap; }
    LifeLegacyDetailsCard *detailsCard() const noexcept { return _details; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }
    QScrollArea *overviewScroll() const noexcept { return _scroll; }
    // How often the sections were filled from an overview.
    int sectionFills() const noexcept { return _fills; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildOverviewBody();
    void loadSelectedPeriod();
    void refreshSelector();
    void render();
    void fillSections(const LifeTrendOverview &overview, TrendReportPeriod period);
    void showError(const QString &title);
    void arrange(int width);
    // A new day and a range another page chose since this one was last shown.
    void catchUp();
    DateTime today() const;

    std::shared_ptr<AnalyticsViewSource> _analytics;
    std::shared_ptr<ClockService> _clock;
    AnalyticsPageInputs _inputs;
    TrendReportPeriod _period = TrendReportPeriod::weekly;
    DateTime _anchor;
    DateTime _from;
    DateTime _to;
    // The day the range was chosen on.
    DateTime _today;

    Body _body = Body::loading;
    bool _wide = false;
    QStackedWidget *_stack;
    AnalyticsLoadingState *_loading;
    QWidget *_error = nullptr;
    QString _errorTitle;
    QString _errorMessage;
    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_column = nullptr;
    AppPullToRefresh *_pull = nullptr;
    ReportPeriodSelector *_selector = nullptr;
    LifeTrendPreviewCharts *_preview = nullptr;
    QBoxLayout *_changesRow = nullptr;
    LifeChangesPanel *_changes = nullptr;
    LifePatternSection *_patterns = nullptr;
    LifeRecommendationSection *_recommendations = nullptr;
    LifeTrendChartGallery *_gallery = nullptr;
    QBoxLayout *_summaryRow = nullptr;
    LifeConnectedSummary *_summary = nullptr;
    LifeConnectionsSection *_connections = nullptr;
    LifeHeatmapChart *_heatmap = nullptr;
    LifeLegacyDetailsCard *_details = nullptr;

    // What the sections show now.
    std::optional<LifeTrendOverview> _shown;
    TrendReportPeriod _shownPeriod = TrendReportPeriod::weekly;
    std::optional<LifeRecommendation> _shownRecommendation;
    int _fills = 0;
};

} // namespace vevuvi
