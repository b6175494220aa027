#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi::education_look {

// The section's page padding for a window width: 16, 22 or 30 at the sides by window class
// (compact, medium, expanded and up), 8 at the top and 32 at the bottom.
QMargins pagePadding(double width);

// A translucent rounded card (radius 16) around its content; emphasised it takes the primary
// container tint. With a tap action it is one button for assistive technology.
class GlassCard : public QWidget {
    Q_OBJECT

public:
    explicit GlassCard(QWidget *content, int padding, bool emphasis = false, std::function<void()> onTap = {},
                       QWidget *parent = nullptr);

    void setEmphasis(bool on);
    bool isEmphasised() const noexcept { return _emphasis; }
    bool isTappable() const noexcept { return bool(_onTap); }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool _emphasis;
    bool _pressed = false;
    std::function<void()> _onTap;
};

// Children in rows packed against the reading start, wrapping when the width runs out.
class FlowRow : public QWidget {
    Q_OBJECT

public:
    explicit FlowRow(int spacing = 8, QWidget *parent = nullptr);
    void addWidget(QWidget *child);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int arrange(int width, bool apply) const;

    int _spacing;
    QList<QWidget *> _children;
};

// A glass card with the icon in a soft accent circle, the title and the message (at most 430 wide).
QWidget *emptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent = nullptr);

// The calm palette's colours the education screens use.
QColor primaryColor(const QWidget *context);
QColor primaryContainerColor(const QWidget *context);
QColor dangerColor(const QWidget *context);

} // namespace vevuvi::education_look
