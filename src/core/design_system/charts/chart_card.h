#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vevuvi {

class AppCard;

// The shell of a chart card: a glass AppCard filling the widget, whose body is a column the
// chart fills (header, plot, whatever goes under it) before it calls placeBody().
class ChartCard : public QWidget {
    Q_OBJECT

public:
    ~ChartCard() override;

    QWidget *plot() const noexcept { return _plot; }
    AppCard *card() const noexcept { return _card; }

protected:
    ChartCard(int columnSpacing, QWidget *parent);

    QVBoxLayout *column() const noexcept { return _column; }
    // Adds the plot to the column at a fixed height.
    void addPlot(QWidget *plot, int height);
    // Hands the filled body to the card.
    void placeBody();

private:
    AppCard *_card;
    QWidget *_body;
    QVBoxLayout *_column;
    QWidget *_plot = nullptr;
};

} // namespace vevuvi
