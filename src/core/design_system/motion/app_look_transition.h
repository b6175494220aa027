#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

class QWidget;

namespace vevuvi {

class AppMotionController;

// The looks of painted items (cells of a grid: a fill, a border colour and a border width each)
// gliding from the looks shown to new ones: one driver runs 0 → 1 and every item blends between
// the look it showed and its new one. An item that had no look starts at its new one. At once
// where one-shot motion is not allowed in `context`, and when the context hides mid-way.
class AppLookTransition : public QObject {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QColor border;
        double borderWidth = 0;
        friend bool operator==(const Look &, const Look &) = default;
    };

    AppLookTransition(std::chrono::milliseconds duration, QEasingCurve curve, QWidget *context);
    ~AppLookTransition() override;

    // The first list is shown at once; a different later one glides.
    void setLooks(QList<Look> looks);
    const QList<Look> &targetLooks() const noexcept { return _to; }
    qsizetype size() const noexcept { return _to.size(); }
    // The look of item `index` drawn now.
    Look shown(qsizetype index) const;

    AppMotionController *driver() const noexcept { return _driver; }

    // Mixes two colours; a transparent end takes the other's hue so a fade does not darken.
    static QColor blend(QColor from, QColor to, double t);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settle();

    QPointer<QWidget> _context;
    AppMotionController *_driver;
    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
    QList<Look> _from;
    QList<Look> _to;
    bool _hasLooks = false;
};

} // namespace vevuvi
