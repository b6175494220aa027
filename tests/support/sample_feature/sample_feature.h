#pragma once

// A feature of the tests only, written as a feature of the program is: one row of the feature
// table (its id, its services, its pages) and nothing else. It puts one entry into each of the
// shell's lists, and each entry notes what the shell asked of it, so a test sees the shell reach
// a feature it knows nothing about.
#include "core/shared/state_machine.h"
#include "core/shell_contracts/app_route_kind.h"
#include "core/shell_contracts/page_inputs.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QWidget>

#include <memory>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

namespace testing {

inline constexpr QStringView sampleFeatureId = u"sample";
// The focus source of a session linked to the feature.
inline constexpr QStringView sampleFocusSourceType = u"sample";
// The object name of the feature's card on Today.
inline constexpr QStringView sampleTodayCardId = u"today-sample";
// The route kind of the feature's page. A new kind would be a change of the shell's route table;
// the feature takes one no feature of the program registers a route or a page for.
inline constexpr AppRouteKind sampleRouteKind = AppRouteKind::nightlyReviewHistory;
// The path of that route.
QString samplePath();

// The feature's one service: every call it got, in order ("activate:u1", "quick-add:u1", …).
class SampleService {
public:
    void note(const QString &call) { calls.append(call); }

    QStringList calls;
};

// The feature's machine in the account scope; its state is every step the scope sent it
// ("start:active", "synced:u1", "resumed", "switched:off").
class SampleMachine final : public Cubit<QStringList> {
public:
    SampleMachine() : Cubit<QStringList>(QStringList()) {}
    void note(const QString &step) { emitState(state() + QStringList{step}); }
};

// The page of the feature's route, over the account scope's machine.
class SamplePage final : public QWidget {
    Q_OBJECT

public:
    SamplePage(SimplePageInputs inputs, std::shared_ptr<SampleMachine> machine, QWidget *parent = nullptr);

    const SimplePageInputs &inputs() const noexcept { return _inputs; }
    const std::shared_ptr<SampleMachine> &machine() const noexcept { return _machine; }

private:
    SimplePageInputs _inputs;
    std::shared_ptr<SampleMachine> _machine;
};

// The feature's services: the service, the machine of the account scope and the account hook.
void registerSampleFeature(ServiceLocator &container);
// The feature's pages: the route and its page, the quick-add entry, the Today section and the
// focus follow-up.
void registerSamplePages(ServiceLocator &container, PageRegistry &registry);

} // namespace testing
} // namespace vevuvi
