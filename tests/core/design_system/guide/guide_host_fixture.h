/*
 * Builds the surroundings that guide host tests run in and gives them short ways to drive it.
 * SetUp makes the store, the controller and an empty page stack; a test can then store a progress
 * status, call makeHost and move time with advance. The host's timers run on fake time, so their
 * waits end when a test moves the clock. TearDown takes the widgets down before the controller and
 * resets process-wide state.
 */
#pragma once

#include "boxstore/box.h"
#include "boxstore/vorrel_impl.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/design_system/guide/guide_overlay.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_registry.h"
#include "support/fake_timer_source.h"
#include "support/test_page_stack.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace vevuvi::testing {

// A window with a page stack whose root page is a guide host over a column of buttons, each
// marked as a guide anchor; fake timers, a store in a temporary folder and a fresh run.
class GuideHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These static settings are shared by the whole process, so a value left by an earlier
        // test would otherwise leak in.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppGuideController::resetOfferConsumedThisRunForTesting();
        // The store gets its folder before a box is opened, and the controller comes later because
        // it is handed the raw store pointer.
        store->init(dir.path());
        metadata = store->openBox(QString::fromUtf16(AppGuideProgressStore::metadataBoxName));
        controller = new AppGuideController(QString(), store.get());
        window = std::make_unique<QWidget>();
        window->resize(800, 900);
        stack = new TestPageStack(window.get());
        stack->host()->setGeometry(0, 0, 800, 900);
    }

    void TearDown() override
    {
        // The window goes first and takes its child widgets with it. Draining then runs what they
        // left queued while the controller still exists, and the controller goes before the store
        // it was given.
        window.reset();
        drain();
        delete controller.data();
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppGuideController::resetOfferConsumedThisRunForTesting();
    }

    // Builds the host with `options` and anchors for `anchorIds`, then shows the window.
    void makeHost(AppGuideHostOptions options, const QStringList &anchorIds)
    {
        // Replaces whatever timers the caller put in the options, so the host runs on the clock
        // that advance moves.
        options.timers = timers;
        host = new AppGuideHost(controller, nullptr, std::move(options));
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        for (const QString &id : anchorIds) {
            auto *button = new QPushButton(id);
            button->setObjectName(id);
            button->setMinimumHeight(60);
            QObject::connect(button, &QPushButton::clicked, [this] { ++contentClicks; });
            column->addWidget(new AppGuideAnchor(id, host->scope(), button));
        }
        column->addStretch(1);
        host->setChild(content);
        stack->setRoot(host);
        window->show();
        QApplication::processEvents();
    }

    void advance(std::chrono::milliseconds by)
    {
        timers->advance(by);
        QApplication::processEvents();
    }

    // Lets posted turns and pending waits run out.
    void drain()
    {
        // Four rounds of three seconds make 12 fake seconds, so a wait started by the events of
        // one round still has time to end.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            timers->advance(std::chrono::seconds(3));
        }
        QApplication::processEvents();
    }

    void storeStatus(const AppGuideDefinition &guide, AppGuideProgressStatus status)
    {
        controller->progressStore().write(guide, status);
    }
    AppGuideProgressStatus status(const AppGuideDefinition &guide) const
    {
        return controller->progressStore().read(guide);
    }

    OverlaySurface *openSurface() const { return stack->host()->topSurface(); }
    template <typename T = QWidget>
    T *inSurface(const QString &name) const
    {
        // The result is null both when no surface is open and when the open one has no child of
        // that name.
        OverlaySurface *surface = openSurface();
        return surface ? surface->findChild<T *>(name) : nullptr;
    }
    guide_detail::GuideOverlay *overlay() const { return host ? host->overlay() : nullptr; }

    // Declared before the store so that it is destroyed after it, and the folder outlasts its
    // user.
    QTemporaryDir dir;
    std::unique_ptr<boxstore::VorrelImpl> store = std::make_unique<boxstore::VorrelImpl>();
    std::shared_ptr<boxstore::Box> metadata;
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    QPointer<AppGuideController> controller;
    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
    AppGuideHost *host = nullptr;
    int contentClicks = 0;
};

} // namespace vevuvi::testing
