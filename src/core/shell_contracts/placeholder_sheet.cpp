/*
 * Shows a titled sheet with a short "not ready yet" note and one close button.
 * showPlaceholderSheet() gives the adaptive surface a builder for the sheet and completes once the
 * surface's task does.
 */
#include "core/shell_contracts/placeholder_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QWidget *placeholderSheet(const QWidget *context, const QString &title)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(16);
    auto *note = new AppText(u"این بخش هنوز در این نسخه آماده نیست."_s, TypeRole::bodyMedium);
    note->setMuted(true);
    layout->addWidget(note);
    // The click runs later, when a raw pointer to the body could dangle. The surface is also
    // looked up only then, because the body has no parent yet at this point.
    QPointer<QWidget> guard(body);
    layout->addWidget(new AppButton(AppButtonVariant::secondary, u"بستن"_s, [guard] {
        if (guard) {
            if (OverlaySurface *surface = OverlaySurface::of(guard))
                surface->close(std::any());
        }
    }));
    return new BottomSheetContainer(body, title, !AppBreakpoints::isDesktop(context), 0.6);
}

} // namespace

QCoro::Task<void> showPlaceholderSheet(QWidget *context, QString title, QString barrierLabel)
{
    // A null context completes the task at once with nothing shown.
    if (!context)
        co_return;
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 520;
    options.maxHeight = 360;
    options.barrierLabel = std::move(barrierLabel);
    std::function<QWidget *()> build = [context, title] { return placeholderSheet(context, title); };
    QCoro::Task<std::any> shown = showAdaptiveQuickSurfaceAny(context, std::move(build), options);
    // The surface's result is dropped, so callers learn only that it has finished.
    co_await shown;
}

} // namespace vevuvi
