#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace vevuvi {

// A column of rows that are built as the scroll area around it reaches them. When the column
// is shown, the rows down to the bottom of the visible area plus a margin are built; the rest
// stand in with an estimated height (the mean of the built rows once there are some) and are
// built as they scroll into view. Built rows are always the leading run of the column. A row
// is made with the column as its parent, so it is polished once. Tab past the last built row
// builds the next one and Shift+Tab from below builds the rest, so the keyboard visits every
// row in order. Outside a scroll area every row is built when the column is shown.
class LazyRowColumn : public QWidget {
    Q_OBJECT

public:
    // Makes row `row` as a child of `parent`.
    using RowFactory = std::function<QWidget *(int row, QWidget *parent)>;

    explicit LazyRowColumn(QWidget *parent = nullptr);
    ~LazyRowColumn() override;

    void setRowFactory(RowFactory factory);
    // The stand-in height of a row not built yet while no row is built.
    void setEstimatedRowHeight(int height);
    // How far below the visible area rows are built ahead.
    void setBuildMargin(int pixels);
    void setSpacing(int spacing);
    int spacing() const noexcept { return _spacing; }
    void setInsets(QMargins insets);

    int rowCount() const noexcept { return int(_rows.size()); }
    int builtCount() const noexcept { return _built; }
    // The row's widget, or null while it is not built.
    QWidget *builtRow(int row) const;
    // The row's widget, built now (with the rows before it) when the scroll has not reached it.
    QWidget *row(int row);

    // Drops every row and stands in `count` rows, none built.
    void resetRows(int count);
    // Stands in a row at `row`: built at once within the built run, else when it is reached.
    void insertRow(int row);
    // Removes the row; its widget goes on the next loop turn.
    void removeRow(int row);
    // Makes a built row again from the factory; a row not built yet is made when reached.
    void rebuildRow(int row);

    // Builds the rows the visible area and the margin below it reach (when shown).
    void buildVisibleRows();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // Rows [from, to) were built.
    void rowsBuilt(int from, int to);

protected:
    // Makes the widget of `row` with this column as its parent; the factory by default.
    virtual QWidget *createRow(int row);
    // A row whose widget the caller made (a child of this column): placed at `row`, which must
    // lie within or at the end of the built run.
    void insertBuiltRow(int row, QWidget *widget);
    // Takes the row out of the column and hands its widget (or null) to the caller.
    QWidget *takeRow(int row);
    // Replaces a built row's widget; the old one goes on the next loop turn.
    void replaceRowWidget(int row, QWidget *widget);
    // Whether a row placed at the end of the built run would be in reach of the visible area.
    bool builtRunInReach();
    // Chains the focus widgets of a built row after those of the rows above it (after the
    // column itself for the first), so Tab follows the column's order.
    void chainAfter(int row);

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FocusGate;
    friend class FocusGate;

    void buildThrough(int row);
    void buildOne();
    void placeRows();
    void attachToScrollArea();
    int rowHeight(const QWidget *widget, int width) const;
    int estimate() const;
    int layoutWidth() const;
    int builtRunBottom(int width) const;
    int visibleBottom() const;
    void gateReached(bool forward);
    void updateGate();

    RowFactory _factory;
    QList<QPointer<QWidget>> _rows;
    int _built = 0;
    int _estimate = 56;
    int _margin = 480;
    int _spacing = 0;
    QMargins _insets;
    FocusGate *_gate;
    QPointer<QAbstractScrollArea> _area;
    QPointer<QWidget> _viewport;
    bool _building = false;
};

} // namespace vevuvi
