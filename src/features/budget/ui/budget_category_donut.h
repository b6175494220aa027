#pragma once

#include "features/budget/domain/budget_report_calculator.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QBoxLayout;

namespace vevuvi {

class AppCard;
class AppText;

// Where the month's money went: a ring of category shares with a legend, on a glass card.
class BudgetCategoryDonut : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxSlices = 6;
    // Wider than this the ring stands beside the legend.
    static constexpr int sideBySideWidth = 520;

    explicit BudgetCategoryDonut(const BudgetReport &report, QWidget *parent = nullptr);

    // Up to six entries as they are; more become the first five and one "سایر" holding the rest.
    static QList<BudgetCategoryBreakdown> slicesFor(const QList<BudgetCategoryBreakdown> &breakdown);
    // The six slice colours of the widget's theme.
    static QList<QColor> sliceColors(const QWidget *context);

    const QList<BudgetCategoryBreakdown> &slices() const noexcept { return _slices; }
    // The legend's rows: label and share text, in slice order.
    QList<std::pair<QString, QString>> legend() const;
    AppText *subtitleText() const noexcept { return _subtitle; }
    bool isSideBySide() const noexcept { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrange();
    void recolor();

    BudgetReport _report;
    QList<BudgetCategoryBreakdown> _slices;
    AppCard *_card;
    AppText *_subtitle;
    QWidget *_ring = nullptr;
    QWidget *_legend = nullptr;
    QList<QWidget *> _dots;
    QList<std::pair<QString, QString>> _legendTexts;
    QBoxLayout *_figure = nullptr;
    bool _sideBySide = false;
};

} // namespace vevuvi
