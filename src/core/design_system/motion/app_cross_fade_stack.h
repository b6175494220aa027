#pragma once

#include <QEasingCurve>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

// Holds one child and cross-fades to the next: during a switch the leaving and the
// entering child are stacked and centred, each faded (and optionally scaled about its
// top centre) by its own driver. Used by AppMotionSize and AppAsyncStateSwitcher.
class AppCrossFadeStack : public QWidget {
    Q_OBJECT

public:
    struct Transition {
        std::chrono::milliseconds duration{0};
        QEasingCurve enterCurve;
        QEasingCurve leaveCurve;
        // Scale at the faded-out end; 1 for a pure fade.
        double beginScale = 1.0;
    };

    explicit AppCrossFadeStack(QWidget *parent = nullptr);
    ~AppCrossFadeStack() override;

    QWidget *current() const;
    // Puts `child` in place of the current one without a fade (the old one is deleted).
    void replace(QWidget *child);
    // Fades the current child out and `child` in; a zero duration swaps at once.
    void switchTo(QWidget *child, const Transition &transition);

    // Children still fading out.
    int leavingCount() const;
    // The drivers of the entering child and of every leaving one (0 faded out, 1 shown).
    AppMotionController *enteringDriver() const;
    QList<AppMotionController *> leavingDrivers() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Layer;
    Layer *makeLayer(QWidget *child);
    void applyFrame(Layer *layer);
    void dropLayer(Layer *layer);
    void placeLayers();

    QList<Layer *> _layers; // leaving ones first, the current one last
    Transition _transition;
};

} // namespace vevuvi
