#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

class QWidget;

namespace vevuvi {

// How a page holds back a pop that comes from outside it (the shell's back, a pop of the
// navigator, a surface closed from above): while holdsBack() answers true, the navigator asks
// confirmLeave() and leaves only when it answers true. The guard is a child of the page, so a
// navigator finds it under whatever wraps the page, and it goes with the page.
class PopGuard final : public QObject {
    Q_OBJECT

public:
    using HoldsBack = std::function<bool()>;
    using ConfirmLeave = std::function<QCoro::Task<bool>()>;

    static PopGuard *install(QWidget *page, HoldsBack holdsBack, ConfirmLeave confirmLeave);
    // The first guard on `root` or below it that holds back now; null when none does.
    static PopGuard *holdingBack(const QWidget *root);

    bool holdsBack() const;
    // True to leave. While one question is open a second one is not asked (it answers false).
    QCoro::Task<bool> confirmLeave();

private:
    PopGuard(QWidget *page, HoldsBack holdsBack, ConfirmLeave confirmLeave);

    HoldsBack _holdsBack;
    ConfirmLeave _confirmLeave;
    bool _asking = false;
};

} // namespace vevuvi
