#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace vevuvi {

// Page content of a readable width: inside the padding (by default the page margin of the
// window width on the left and right, none above and below), at most `maxWidth` wide and
// aligned to the top centre.
class ConstrainedContent : public QWidget {
    Q_OBJECT

public:
    explicit ConstrainedContent(QWidget *child, double maxWidth, std::optional<QMargins> padding = std::nullopt,
                                QWidget *parent = nullptr);

    QWidget *child() const noexcept { return _child; }
    double maxWidth() const noexcept { return _maxWidth; }
    // The padding now in use.
    QMargins effectivePadding() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    QWidget *_child;
    double _maxWidth;
    std::optional<QMargins> _padding;
};

// Keeps its child above the on-screen keyboard: the bottom of the base padding grows by the
// height the keyboard covers while `enabled`; desktops without one keep the base padding.
class KeyboardInsetPadding : public QWidget {
    Q_OBJECT

public:
    explicit KeyboardInsetPadding(QWidget *child, QMargins basePadding = {}, bool enabled = true,
                                  QWidget *parent = nullptr);
    QMargins effectivePadding() const;

private:
    void applyInset();

    QWidget *_child;
    QMargins _basePadding;
    bool _enabled;
};

// The safe area of page scaffolds: optional page margins of the window width on the left and
// right, then an optional maximum content width aligned to the top centre. Desktop windows
// have no unsafe areas, so the side flags only matter for the minimum inset.
class AdaptiveSafeArea : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool left = true;
        bool top = true;
        bool right = true;
        bool bottom = true;
        int minimumInset = 0;
        bool maintainBottomViewPadding = false;
        std::optional<double> maxContentWidth;
        bool addHorizontalPageMargin = false;
    };

    explicit AdaptiveSafeArea(QWidget *child, Options options, QWidget *parent = nullptr);
    QMargins effectivePadding() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    QWidget *_child;
    Options _options;
};

} // namespace vevuvi
