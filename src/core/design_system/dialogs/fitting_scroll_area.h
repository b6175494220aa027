#pragma once

#include <QScrollArea>

namespace vevuvi {

// A vertical scroll view as tall as its content, up to a limit; beyond it the content scrolls.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FittingScrollArea(QWidget *content, QWidget *parent = nullptr);
    ~FittingScrollArea() override;

    // No limit when negative.
    void setMaximumContentHeight(int height);
    int maximumContentHeight() const noexcept { return _limit; }
    // The content's own height at `width`.
    int contentHeightFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    int _limit = -1;
    // Watches the area and its viewport; gone before the scroll area's own parts are.
    QObject *_fit = nullptr;
};

} // namespace vevuvi
