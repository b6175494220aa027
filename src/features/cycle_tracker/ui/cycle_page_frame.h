#pragma once

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppLinearProgress;
class CompactPageAppBar;

// The frame of a cycle page: the calm palette's gradient behind everything, the app bar, a bar
// 2 high across the top while the page's data is busy, and a scrolling column at most
// `maxContentWidth` wide, centred at the top, with side margins of 28 from `wideFrom` on and
// 16 below it.
class CyclePageFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int narrowMargin = 16;
    static constexpr int wideMargin = 28;

    CyclePageFrame(CompactPageAppBar *appBar, int maxContentWidth = 900, int wideFrom = 900, QWidget *parent = nullptr);

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    // The column the page fills, top to bottom.
    QVBoxLayout *column() const noexcept { return _column; }
    QWidget *content() const noexcept { return _content; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    void setBusy(bool busy);
    bool isBusy() const;
    // The side margin at a width.
    int sideMarginFor(int width) const { return width >= _wideFrom ? wideMargin : narrowMargin; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CompactPageAppBar *_appBar;
    AppLinearProgress *_progress;
    QScrollArea *_scroll;
    QWidget *_content;
    QHBoxLayout *_row;
    QVBoxLayout *_column;
    int _wideFrom;
};

// The gradient of the calm palette over a whole widget (for faces without an app bar).
void paintCycleBackground(QWidget *widget);

} // namespace vevuvi
