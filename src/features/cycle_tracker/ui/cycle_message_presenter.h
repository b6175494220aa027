#pragma once

#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class QWidget;

namespace vevuvi {

// Tells each new message of the visit's machine once: the message on screen goes, the new one
// shows for 2 seconds (3 over the log page), with "برگردان" while the change can be undone.
class CycleMessagePresenter final : public QObject {
    Q_OBJECT

public:
    static const QString undoLabel;
    static constexpr std::chrono::milliseconds shortDuration{2000};
    static constexpr std::chrono::milliseconds logPageDuration{3000};

    // Messages already in the state when it is made are not told again.
    CycleMessagePresenter(std::shared_ptr<CycleTrackingMachine> machine, QWidget *context);

    // While the log page is over the home.
    void setOverLogPage(bool over) { _overLogPage = over; }
    int lastToldSerial() const noexcept { return _lastSerial; }

private:
    void onState();

    std::shared_ptr<CycleTrackingMachine> _machine;
    QPointer<QWidget> _context;
    int _lastSerial;
    bool _overLogPage = false;
};

} // namespace vevuvi
