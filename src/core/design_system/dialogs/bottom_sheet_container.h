#pragma once

#include "core/design_system/dialogs/adaptive_quick_surface.h"

#include <QWidget>

#include <QCoroTask>

#include <any>
#include <functional>
#include <optional>

namespace vevuvi {

class AppText;
class FittingScrollArea;

// A titled sheet: an optional drag handle, the title, and the content in a scroll view with
// 12 of padding; at most the window height times its factor. Its accessible name is the title.
class BottomSheetContainer : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentPadding = 12;

    BottomSheetContainer(QWidget *child, const QString &title, bool showHandle, double maxHeightFactor,
                         QWidget *parent = nullptr);

    const QString &title() const noexcept { return _title; }
    // A handle is never drawn on a desktop window.
    bool showsHandle() const;
    double maxHeightFactor() const noexcept { return _factor; }
    QWidget *child() const noexcept { return _child; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Opens `builder`'s content in a BottomSheetContainer: a centred surface (at most 640 × 760,
    // no handle) on desktop windows, else a bottom sheet (at most 0.92 of the height, a handle
    // when draggable). Completes with what the content closes it with; an empty value when
    // dismissed.
    static QCoro::Task<std::any> showAny(QWidget *context, QString title, std::function<QWidget *()> builder,
                                         bool enableDrag = true, bool isDismissible = true,
                                         bool useRootNavigator = false);

    template <typename T>
    static QCoro::Task<std::optional<T>> show(QWidget *context, QString title, std::function<QWidget *()> builder,
                                              bool enableDrag = true, bool isDismissible = true,
                                              bool useRootNavigator = false)
    {
        const std::any result = co_await showAny(context, std::move(title), std::move(builder), enableDrag,
                                                 isDismissible, useRootNavigator);
        if (const T *value = std::any_cast<T>(&result))
            co_return *value;
        co_return std::nullopt;
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int windowHeight() const;

    QWidget *_child;
    QString _title;
    bool _handle;
    double _factor;
    AppText *_titleText;
    FittingScrollArea *_scroll;
    QWidget *_handleBar;
};

// Asks to confirm a deletion in a sheet (a centred surface on desktop windows): a red badge,
// the message, the confirm button and "بی‌خیال". True only when the deletion was confirmed.
QCoro::Task<bool> showAppDeleteConfirmation(QWidget *context, QString title, QString message, QString confirmLabel);

} // namespace vevuvi
