#pragma once

#include "core/shared/broadcast.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppUpdateController;

// The banner of an optional update above the today page. The controller here never announces
// an optional update, so the banner takes no space and shows nothing; it follows the
// controller's changes so that it stays current.
class AppUpdateBanner final : public QWidget {
    Q_OBJECT

public:
    explicit AppUpdateBanner(std::shared_ptr<AppUpdateController> controller, QWidget *parent = nullptr);

    // Whether an optional update is shown.
    bool isShowing() const noexcept { return false; }

private:
    void refresh();

    std::shared_ptr<AppUpdateController> _controller;
    Subscription _changes;
};

} // namespace vevuvi
