#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace vevuvi {

// A child inside a padding, narrowed to a maximum width and centred at the top when there is
// one; it follows resizes, layout requests and the window width.
class PaddedContent : public QWidget {
    Q_OBJECT

public:
    QWidget *child() const noexcept { return _child; }
    // The padding now in use.
    virtual QMargins effectivePadding() const { return {}; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // Derived widgets call relayout() once they are built.
    PaddedContent(QWidget *child, QWidget *parent);

    virtual std::optional<double> contentMaxWidth() const { return std::nullopt; }
    void relayout();

    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followChildHeightForWidth();

    QWidget *_child;
};

// Page content of a readable width: inside the padding (by default the page margin of the
// window width on the left and right, none above and below), at most `maxWidth` wide and
// aligned to the top centre.
class ConstrainedContent : public PaddedContent {
    Q_OBJECT

public:
    explicit ConstrainedContent(QWidget *child, double maxWidth, std::optional<QMargins> padding = std::nullopt,
                                QWidget *parent = nullptr);

    double maxWidth() const noexcept { return _maxWidth; }
    QMargins effectivePadding() const override;

protected:
    std::optional<double> contentMaxWidth() const override { return _maxWidth; }

private:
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
class AdaptiveSafeArea : public PaddedContent {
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
    QMargins effectivePadding() const override;

protected:
    std::optional<double> contentMaxWidth() const override { return _options.maxContentWidth; }

private:
    Options _options;
};

} // namespace vevuvi
