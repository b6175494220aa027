#pragma once

#include "features/analytics/domain/correlation_result.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace vevuvi {

class AnalyticsViewSource;
class AppCard;
class CorrelationChart;

// Each correlation of the report of the range the insights hold, as a card with its scatter:
// two columns from 920 pixels of width, else one. It starts a 30-day load itself only while
// nothing was ever loaded.
class CorrelationDetailsPage : public QWidget {
    Q_OBJECT

public:
    enum class Body { spinner, empty, cards };

    static constexpr int twoColumnWidth = 920;

    explicit CorrelationDetailsPage(std::shared_ptr<AnalyticsViewSource> analytics, QWidget *parent = nullptr);
    ~CorrelationDetailsPage() override;

    Body body() const noexcept { return _body; }
    int columns() const noexcept { return _columns; }
    QList<CorrelationChart *> charts() const { return _charts; }

protected:
    // The body's width decides the columns.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void buildCards();
    void fitCells();
    int columnsFor(int width) const { return width >= twoColumnWidth ? 2 : 1; }

    std::shared_ptr<AnalyticsViewSource> _analytics;
    QStackedWidget *_stack;
    QScrollArea *_scroll;
    Body _body = Body::spinner;
    bool _startAsked = false;
    int _columns = 0;
    std::optional<QList<CorrelationResult>> _shown;
    QList<CorrelationChart *> _charts;
    QList<AppCard *> _cards;
};

} // namespace vevuvi
