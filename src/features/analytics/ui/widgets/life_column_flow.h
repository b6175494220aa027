#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace vevuvi {

// Children in equal columns, wrapping in rows, each row as high as its tallest child; the column
// count is asked of `columnsFor` with the width the layout is given (never the window's). Right
// to left, the first child stands at the right.
class LifeColumnFlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit LifeColumnFlowLayout(std::function<int(int width)> columnsFor, int spacing, QWidget *parent = nullptr);
    ~LifeColumnFlowLayout() override;

    int columnsAt(int width) const;
    int lastColumns() const noexcept { return _lastColumns; }

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int doLayout(const QRect &rect, bool apply) const;

    std::function<int(int)> _columnsFor;
    int _gap;
    QList<QLayoutItem *> _items;
    mutable int _lastColumns = 1;
};

} // namespace vevuvi

namespace vevuvi {

// Children at their own widths in rows that wrap, `spacing` apart both ways; right to left, the
// first child stands at the right.
class LifeWrapLayout : public QLayout {
    Q_OBJECT
public:
    explicit LifeWrapLayout(int spacing, QWidget *parent = nullptr);
    ~LifeWrapLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    int doLayout(const QRect &rect, bool apply) const;

    int _gap;
    QList<QLayoutItem *> _items;
};

} // namespace vevuvi
