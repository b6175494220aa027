#pragma once

#include <QEasingCurve>
#include <QSize>
#include <QString>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppCrossFadeStack;
class AppMotionController;

// A box whose size follows its content: a change of the child's size animates the box
// (260 ms, standard easing, unless set otherwise; overflow clipped), and a child replaced by one of another kind
// or key cross-fades (150 ms, scaling from 0.985 about its top centre). Both are instant
// when one-shot motion is not allowed.
class AppMotionSize : public QWidget {
    Q_OBJECT

public:
    // `alignment`: where the content sits in the box while it animates (top-start or
    // top-centre).
    explicit AppMotionSize(QWidget *child = nullptr, Qt::Alignment alignment = Qt::AlignTop | Qt::AlignLeading,
                           QWidget *parent = nullptr);
    ~AppMotionSize() override;

    QWidget *child() const;
    const QString &childKey() const noexcept { return _childKey; }
    // Takes ownership of `child`. The same kind of widget under the same key replaces the
    // old one in place; anything else cross-fades.
    void setChild(QWidget *child, QString key = {});
    // The length and easing of later size changes.
    void setSizeMotion(std::chrono::milliseconds duration, QEasingCurve curve);
    std::chrono::milliseconds sizeDuration() const noexcept { return _duration; }

    // The size the box shows now, and the size it is heading for.
    QSize shownSize() const;
    QSize targetSize() const noexcept { return _to; }

    AppMotionController *sizeDriver() const noexcept { return _driver; }
    AppCrossFadeStack *stack() const noexcept { return _stack; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize measure() const;
    void retarget();
    void placeStack();

    Qt::Alignment _alignment;
    AppCrossFadeStack *_stack;
    AppMotionController *_driver;
    QString _childKey;
    QSize _from;
    QSize _to;
    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
    bool _measuring = false;
};

} // namespace vevuvi
