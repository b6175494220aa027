/*
 * Gives each test a fresh feedback controller on a fake clock and fake timers, and installs it in
 * the AppFeedback facade until the test ends.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// The facade's controller on fake time; advance() moves clock and timers together.
class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<FakeClockService>(DateTime::utc(2025, 6, 15, 9, 0));
        timers = std::make_shared<FakeTimerSource>();
        controller = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(controller);
        QObject::connect(controller.get(), &AppFeedbackController::changed, [this] { ++notifications; });
    }

    // The facade would otherwise keep this test's controller after the test is over.
    void TearDown() override { AppFeedback::setController(nullptr); }

    // The clock moves first, so a callback fired by the timers already reads the new time.
    void advance(int ms)
    {
        clock->advance(std::chrono::milliseconds(ms));
        timers->advance(std::chrono::milliseconds(ms));
    }

    // Gives an empty string when no item is current.
    QString shown() const { return controller->currentItem() ? controller->currentItem()->message : QString(); }

    std::shared_ptr<FakeClockService> clock;
    std::shared_ptr<FakeTimerSource> timers;
    std::shared_ptr<AppFeedbackController> controller;
    int notifications = 0;
};

} // namespace vevuvi::testing
