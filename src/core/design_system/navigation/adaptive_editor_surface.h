#pragma once

#include <QRect>

#include <QCoroTask>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace vevuvi {

struct AdaptiveEditorSurfaceLayout {
    static constexpr int minimumWidth = 620;
    static constexpr double widthFactor = 0.62;
    static constexpr int edgeInset = 18;

    // The panel's place in a window of `area`: 0.62 of the width, clamped to 620 … maxWidth,
    // at most the height less 36, centred vertically, 18 from the end edge (the left one under
    // right-to-left).
    static QRect placement(const QRect &area, int maxWidth, Qt::LayoutDirection direction);
};

// Opens the editor from `builder`: on expanded and wide windows as a side panel on the root
// overlay host (a barrier that closes it, "بستن"), elsewhere as a page pushed on the root
// navigator. Completes with what the editor closes with (closeAdaptiveEditorSurface), an empty
// value when it is dismissed. A `maxWidth` below 620 throws ArgumentError.
QCoro::Task<std::any> showAdaptiveEditorSurfaceAny(QWidget *context, std::function<QWidget *()> builder, int maxWidth);

template <typename T>
QCoro::Task<std::optional<T>> showAdaptiveEditorSurface(QWidget *context, std::function<QWidget *()> builder,
                                                        int maxWidth)
{
    QCoro::Task<std::any> opened = showAdaptiveEditorSurfaceAny(context, std::move(builder), maxWidth);
    const std::any result = co_await opened;
    if (const T *value = std::any_cast<T>(&result))
        co_return *value;
    co_return std::nullopt;
}

// Closes the editor that holds `editor` with `value`: its side panel, or its page.
void closeAdaptiveEditorSurface(QWidget *editor, std::any value = {});

} // namespace vevuvi
