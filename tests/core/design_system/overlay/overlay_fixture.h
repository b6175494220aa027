/*
 * Gives overlay tests a shown, active window with an OverlayHost and a way to watch tasks
 * complete. A coroutine fills a shared slot that Outcome reads, so a test can ask at any point
 * whether the result has come. Motion is reduced before the window is made and restored after its
 * pending events have run.
 */
#pragma once

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// The outcome of a task, filled in when it completes.
template <typename T>
struct Outcome {
    // Shared with the coroutine, so a late completion still writes to live memory after the
    // Outcome is gone.
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    bool done() const { return value->has_value(); }
    // Valid only once done() is true.
    const T &operator*() const { return **value; }
};

template <typename T>
QCoro::Task<> fillOutcome(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    T result = co_await task;
    out->emplace(std::move(result));
}

// Starts the task and returns where its result will be.
template <typename T>
Outcome<T> track(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    fillOutcome(std::move(task), outcome.value);
    return outcome;
}

// An active window of the given size holding an OverlayHost, motion off.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
        host = new OverlayHost(window.get());
        resizeWindow(1024, 800);
        window->show();
        // Keyboard focus needs an active window; without one, focusWidget() could stay null.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    void resizeWindow(int width, int height)
    {
        window->resize(width, height);
        host->setGeometry(0, 0, width, height);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
};

} // namespace vevuvi::testing
