/*
 * Builds the frame of a chart card: a glass AppCard fills the widget, and a subclass fills a
 * column that goes into the card last.
 */
#include "core/design_system/charts/chart_card.h"

#include "core/design_system/cards/app_card.h"

#include <QVBoxLayout>

namespace vevuvi {

ChartCard::ChartCard(int columnSpacing, QWidget *parent)
    : QWidget(parent), _card(new AppCard(nullptr, this)), _body(new QWidget), _column(new QVBoxLayout(_body))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
    _card->setVariant(AppCardVariant::glass);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(columnSpacing);
}

ChartCard::~ChartCard() = default;

void ChartCard::addPlot(QWidget *plot, int height)
{
    _plot = plot;
    _plot->setFixedHeight(height);
    _column->addWidget(_plot);
}

void ChartCard::placeBody()
{
    // _body is created without a parent in the constructor, and this call is what puts it into the
    // card.
    _card->setChild(_body);
}

} // namespace vevuvi
