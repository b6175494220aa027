#pragma once

#include <QWidget>

namespace vevuvi {

// Children in reading order, packed against the end edge (or the start edge when asked),
// wrapping onto further rows when the width runs out; `spacing` apart in both directions.
class WrappingRow : public QWidget {
    Q_OBJECT

public:
    explicit WrappingRow(int spacing = 8, QWidget *parent = nullptr);

    void addWidget(QWidget *child);
    int rowCount() const;
    // Rows packed against the reading start instead of the end.
    void setPackedAtStart(bool atStart);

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
    bool _atStart = false;
    QList<QWidget *> _children;
};

} // namespace vevuvi
