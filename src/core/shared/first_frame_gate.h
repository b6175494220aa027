#pragma once

#include <QCoro/QCoroTask>

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

namespace vevuvi {

// Work that can wait for the window's first frame waits here (the account's sync reconcile, the
// reminders' full re-plan). A start that draws a window holds the gate until its main page has
// painted, at the latest for the limit it was held with; unless held, the gate is open.
class FirstFrameGate final : public QObject {
    Q_OBJECT

public:
    static FirstFrameGate &shared();

    // Closes the gate until `open()`, at the latest `limit` (real time) from now.
    void hold(std::chrono::milliseconds limit);
    void open();
    // While held, a page whose first frame is awaited; the gate opens once every page awaited
    // has painted.
    void expectFrame();
    void framePainted();
    bool isOpen() const noexcept { return !_held; }
    // Ends at once while open, otherwise once it opens.
    QCoro::Task<void> passed();
    // Runs `run` at once while open, otherwise once it opens, unless `context` is gone by then.
    void whenOpen(QObject *context, std::function<void()> run);

Q_SIGNALS:
    void opened();

private:
    FirstFrameGate();

    bool _held = false;
    int _awaited = 0;
    QTimer *_limit;
};

} // namespace vevuvi
