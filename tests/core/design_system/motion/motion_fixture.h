#pragma once

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// A shown window with motion allowed, independent of the test machine's window state.
// Frames are put in place with at(); nothing waits on real time.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(false);
        host = std::make_unique<QWidget>();
        host->resize(800, 600);
        column = new QVBoxLayout(host.get());
    }

    void TearDown() override
    {
        host.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
    }

    // Adds `w` to the window and shows the window.
    template <typename W>
    W *place(W *w)
    {
        column->addWidget(w);
        host->show();
        // A widget added to a shown layout is shown only on the next loop turn; now, here,
        // unless it hid itself.
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
        return w;
    }

    // Puts the controller's running animation at `ms` since it started.
    static void at(AppMotionController *controller, int ms)
    {
        if (controller->isAnimating())
            controller->animation()->setCurrentTime(ms);
    }

    std::unique_ptr<QWidget> host;
    QVBoxLayout *column = nullptr;
};

} // namespace vevuvi::testing
