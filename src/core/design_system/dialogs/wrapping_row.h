#pragma once

#include <QWidget>

namespace vevuvi {

// Children in reading order, packed against the end edge (or the start edge, or centred, when asked),
// wrapping onto further rows when the width runs out; `spacing` apart in both directions.
class WrappingRow : public QWidget {
    Q_OBJECT

public:
    // Where each row's children gather: the end edge suits action buttons, the start edge rows of chips.
    enum class Packing { end, start, centre };

    explicit WrappingRow(int spacing = 8, QWidget *parent = nullptr);

    void addWidget(QWidget *child);
    int rowCount() const;
    void setPacking(Packing packing);
    // Rows packed against the reading start instead of the end.
    void setPackedAtStart(bool atStart) { setPacking(atStart ? Packing::start : Packing::end); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Lays the children out at `width` (or only measures); returns the height used.
    int arrange(int width, bool apply, int *rows = nullptr) const;

    int _spacing;
    Packing _packing = Packing::end;
    QList<QWidget *> _children;
};

} // namespace vevuvi
