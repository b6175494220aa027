#pragma once

#include <QCoroTask>

class QWidget;

namespace vevuvi {

class AppGuideController;

// Opens the help centre over `context` in the adaptive editor surface and completes when it
// has closed. The centre uses `guides` to replay tours but never deletes it.
class HelpCenterPresenter {
public:
    static constexpr int surfaceWidth = 760;

    virtual ~HelpCenterPresenter() = default;
    virtual QCoro::Task<void> present(QWidget *context, AppGuideController *guides) = 0;
};

} // namespace vevuvi
