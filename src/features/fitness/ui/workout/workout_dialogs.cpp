/*
 * Shows a small text dialog on the overlay host of the calling widget and suspends the caller
 * until its surface closes. The cancel button closes with an empty any, saving closes with the
 * field's text, and the code after the await turns that into an optional. A field emptied and then
 * saved therefore gives an empty string, not none. Without a context or a host, none is returned
 * before a widget is made.
 */
#include "features/fitness/ui/workout/workout_dialogs.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QLineEdit>
#include <QPointer>

#include <any>

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<QString>> askWorkoutText(QWidget *context, WorkoutTextRequest request)
{
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    if (!host)
        co_return std::nullopt;
    auto *field = new AppTextField(request.initial);
    field->setObjectName(u"workoutTextField"_s);
    if (!request.hint.isEmpty())
        field->setHint(request.hint);
    field->setMaxLength(request.maxLength);
    if (request.maxLines > 1)
        field->setMaxLines(request.maxLines);
    auto *cancel = new AppTextButton(u"انصراف"_s);
    cancel->setObjectName(u"workoutTextCancel"_s);
    auto *save = new PrimaryButton(u"ذخیره"_s);
    save->setObjectName(u"workoutTextSave"_s);
    auto *dialog = new AppDialog(request.title, request.icon, field, {cancel, save});
    dialog->setObjectName(u"workoutTextDialog"_s);
    // The surface is looked up at the press, because the dialog is put on one only by the open
    // call further down.
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close({});
    });
    const auto submit = [dialog, field] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(std::any(field->text()));
    };
    save->setAction(submit);
    // With maxLines 4 the text is saved by the button alone.
    if (request.maxLines <= 1)
        field->setOnSubmitted([submit](const QString &) { submit(); });
    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن"_s;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    QPointer<AppTextField> focus(field);
    // Queued, so the focus is set from the event loop after the dialog has been opened.
    QMetaObject::invokeMethod(
        field,
        [focus] {
            if (focus)
                focus->lineEdit()->setFocus();
        },
        Qt::QueuedConnection);
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast gives null for an empty any instead of throwing.
    if (const QString *text = std::any_cast<QString>(&result))
        co_return *text;
    co_return std::nullopt;
}

} // namespace vevuvi
