#pragma once

#include "core/di/service_locator.h"
#include "core/shell_contracts/shell_destination_inputs.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vevuvi {

// How a feature builds the page of one of the main shell's destinations.
struct ShellDestination {
    // The destination's id ("program", "life", …).
    QString id;
    // The page (the shell takes ownership); null shows the destination's placeholder.
    std::function<QWidget *(const ShellDestinationInputs &inputs)> build;
    // What of the inputs the page is built from: when one of the shell's watched machines
    // changes and this differs, the shell builds the page again. Empty: the page is built once.
    std::function<QString(const ShellDestinationInputs &inputs)> signature;
    // Hands a built page its new inputs in place of building it again; false builds it again.
    std::function<bool(QWidget *page, const ShellDestinationInputs &inputs)> update;
    // The tour offered a while after the destination shows; empty: none.
    QString guideId;
};

// The pages of the main shell's destinations, each added by its feature's page registration. The
// shell asks for the page of a destination with its inputs; an id without an entry shows a
// placeholder.
class ShellDestinations {
public:
    // Adds the destination, or replaces the one of the same id.
    void add(ShellDestination destination)
    {
        for (ShellDestination &existing : _destinations) {
            if (existing.id == destination.id) {
                existing = std::move(destination);
                return;
            }
        }
        _destinations.push_back(std::move(destination));
    }

    const ShellDestination *find(const QString &id) const
    {
        for (const ShellDestination &destination : _destinations) {
            if (destination.id == id)
                return &destination;
        }
        return nullptr;
    }

    const std::vector<ShellDestination> &destinations() const noexcept { return _destinations; }

    // The container's list, registered on first use.
    static std::shared_ptr<ShellDestinations> of(ServiceLocator &container)
    {
        if (!container.isRegistered<ShellDestinations>())
            container.registerSingleton(std::make_shared<ShellDestinations>());
        return container.get<ShellDestinations>();
    }

private:
    std::vector<ShellDestination> _destinations;
};

} // namespace vevuvi
