#pragma once

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/extensions/text_helpers.h"

#include <QApplication>
#include <QCoroTask>

#include <memory>

namespace vevuvi::testing {

// A window of a given width with an overlay host and motion off, for widgets that open
// surfaces.
struct OverlayWindow {
    explicit OverlayWindow(int width, int height = 900)
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
        host = new OverlayHost(window.get());
        window->resize(width, height);
        host->setGeometry(0, 0, width, height);
        window->show();
        settle();
    }
    ~OverlayWindow()
    {
        if (host)
            host->dismissAll();
        settle();
        window.reset();
        settle();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    static void settle()
    {
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }

    // Shows `content` as the host's content, laid out at the window's size.
    void setContent(QWidget *content)
    {
        host->setContent(content);
        settle();
    }

    OverlaySurface *top() const { return host->topSurface(); }

    // The first button of the kind with that label (non-joiners aside) in the top surface.
    template <typename Button = AppButton>
    Button *buttonInTop(const QString &label) const
    {
        if (!top())
            return nullptr;
        for (Button *button : top()->findChildren<Button *>()) {
            if (samePersianText(button->text(), label))
                return button;
        }
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
};

// Runs a task to its end in the background, noting when it ended.
template <typename T>
struct Running {
    explicit Running(QCoro::Task<T> task) : state(std::make_shared<State>())
    {
        auto run = [](QCoro::Task<T> awaited, std::shared_ptr<State> out) -> QCoro::Task<void> {
            if constexpr (std::is_void_v<T>) {
                co_await awaited;
            } else {
                out->value = co_await awaited;
            }
            out->done = true;
        };
        run(std::move(task), state);
    }
    struct State {
        bool done = false;
        std::conditional_t<std::is_void_v<T>, bool, T> value{};
    };
    bool done() const { return state->done; }
    std::shared_ptr<State> state;
};

} // namespace vevuvi::testing
