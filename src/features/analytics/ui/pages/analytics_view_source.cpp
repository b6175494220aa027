/*
 * Adapts an AnalyticsBloc to the AnalyticsViewSource interface: state is read straight from the
 * bloc, events are handed to it and its change signal is passed on.
 */
#include "features/analytics/ui/pages/analytics_view_source.h"

#include "features/analytics/presentation/analytics_bloc.h"

namespace vevuvi {
namespace {

class BlocViewSource final : public AnalyticsViewSource {
public:
    explicit BlocViewSource(std::shared_ptr<AnalyticsBloc> bloc) : _bloc(std::move(bloc))
    {
        connect(_bloc.get(), &StateMachineBase::changed, this, &AnalyticsViewSource::changed);
    }

    const AnalyticsState &state() const override { return _bloc->state(); }

    void add(AnalyticsBlocEvent event) override
    {
        // An event that arrives after the bloc has closed is dropped silently.
        if (!_bloc->isClosed())
            _bloc->add(std::move(event));
    }

private:
    std::shared_ptr<AnalyticsBloc> _bloc;
};

} // namespace

AnalyticsViewSource::~AnalyticsViewSource() = default;

std::shared_ptr<AnalyticsViewSource> analyticsViewSource(std::shared_ptr<AnalyticsBloc> bloc)
{
    // A null bloc gives a null source, which the caller has to check for.
    if (!bloc)
        return nullptr;
    return std::make_shared<BlocViewSource>(std::move(bloc));
}

} // namespace vevuvi
