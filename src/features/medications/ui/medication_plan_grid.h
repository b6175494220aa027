#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppMotionPresence;

struct MedicationPlanGridItem {
    QString id;
    QWidget *child = nullptr;
};

// Items in reading order in rows that wrap, `spacing` apart both ways. A removed item collapses
// towards the top start over 260 ms before it leaves; a new one expands in at its place. With
// reduced motion both happen at once. The columns follow the width the grid is given.
class MedicationPlanGrid final : public QWidget {
    Q_OBJECT

public:
    using Columns = std::function<int(int width)>;

    explicit MedicationPlanGrid(QList<MedicationPlanGridItem> items, int spacing = 10, Columns columns = {},
                                QWidget *parent = nullptr);
    ~MedicationPlanGrid() override;

    // Takes the children; items of a known id replace their old child in place.
    void setItems(QList<MedicationPlanGridItem> items);

    // The ids on screen, in order, those still collapsing included.
    QStringList renderedIds() const;
    const QSet<QString> &presentIds() const noexcept { return _presentIds; }
    AppMotionPresence *presenceOf(const QString &id) const;
    int columnsAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Rendered {
        QString id;
        AppMotionPresence *presence = nullptr;
    };

    AppMotionPresence *wrap(QWidget *child, bool present);
    void markPresent(const QString &id, bool present);
    void removeRendered(const QString &id);
    int arrange(int width, bool apply) const;

    int _spacing;
    Columns _columns;
    QList<Rendered> _rendered;
    QSet<QString> _presentIds;
    QSet<QString> _currentIds;
};

} // namespace vevuvi
