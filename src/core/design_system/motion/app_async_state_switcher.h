#pragma once

#include <QEasingCurve>
#include <QString>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppCrossFadeStack;

// Switches between the states of an asynchronous screen (loading, empty, error, content):
// a new state key cross-fades to the new child (260 ms, opacity only, unless set otherwise);
// the same key puts the new child in place without a fade. The fade is instant where one-shot
// motion is not allowed.
class AppAsyncStateSwitcher : public QWidget {
    Q_OBJECT

public:
    explicit AppAsyncStateSwitcher(QWidget *parent = nullptr);
    AppAsyncStateSwitcher(QString stateKey, QWidget *child, QWidget *parent = nullptr);

    const QString &stateKey() const noexcept { return _stateKey; }
    QWidget *child() const;
    // Takes ownership of `child`; the previous child is deleted (after its fade).
    void setState(QString stateKey, QWidget *child);
    // The length and easings of later fades.
    void setFade(std::chrono::milliseconds duration, QEasingCurve enterCurve, QEasingCurve leaveCurve);

    AppCrossFadeStack *stack() const noexcept { return _stack; }

private:
    QString _stateKey;
    AppCrossFadeStack *_stack;
    std::chrono::milliseconds _duration;
    QEasingCurve _enterCurve;
    QEasingCurve _leaveCurve;
    bool _hasState = false;
};

} // namespace vevuvi
