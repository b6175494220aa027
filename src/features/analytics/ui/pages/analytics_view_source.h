#pragma once

#include "features/analytics/presentation/analytics_event.h"
#include "features/analytics/presentation/analytics_state.h"

#include <QObject>

#include <memory>

namespace vevuvi {

class AnalyticsBloc;

// What the insight pages read of the analytics machine: its state, a signal for each new one,
// and the events they send. The pages share the scope's one machine and never close it.
class AnalyticsViewSource : public QObject {
    Q_OBJECT

public:
    ~AnalyticsViewSource() override;

    virtual const AnalyticsState &state() const = 0;
    // Dropped once the machine is closed.
    virtual void add(AnalyticsBlocEvent event) = 0;

Q_SIGNALS:
    void changed();

protected:
    AnalyticsViewSource() = default;
};

// The view of the scope's machine; null for none.
std::shared_ptr<AnalyticsViewSource> analyticsViewSource(std::shared_ptr<AnalyticsBloc> bloc);

} // namespace vevuvi
