/*
 * Offers the download of a new build as a button that hands its source to the installer and
 * reports the outcome as a message. buttonSpecs picks what to show from the answer, the
 * constructor turns each spec into a button, and launch runs on a click. A button without a source
 * or an installer is still shown, but has no action.
 */
#include "features/app_updates/ui/app_update_download_buttons.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "features/app_updates/domain/app_update_installer.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString AppUpdateDownloadButtons::openedMessage = u"صفحهٔ دریافت نسخهٔ جدید در مرورگر باز شد."_s;
const QString AppUpdateDownloadButtons::failedMessage = u"صفحهٔ دریافت نسخهٔ جدید باز نشد."_s;

AppUpdateDownloadButtons::AppUpdateDownloadButtons(AppUpdateInfo info, std::shared_ptr<AppUpdateInstaller> installer,
                                                   bool stretched, bool compact, QWidget *parent)
    : QWidget(parent), _installer(std::move(installer))
{
    setObjectName(u"appUpdateDownloadButtons"_s);
    // Exists only in the unstretched form; the loop below uses it under the same condition.
    WrappingRow *row = nullptr;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!stretched) {
        row = new WrappingRow(8, this);
        row->setPackedAtStart(true);
        column->addWidget(row);
    }
    for (const DownloadButtonSpec &spec : buttonSpecs(info)) {
        auto *button = new PrimaryButton(compact ? spec.shortLabel : spec.label);
        button->setIconName(spec.icon);
        // Without a source, the tooltip adds that none is registered for this version. The
        // accessible name stays the long label even when the compact form shows the short one.
        button->setToolTip(spec.source ? spec.label : spec.label + u" برای این نسخه ثبت نشده است"_s);
        button->setAccessibleName(spec.label);
        // The lambda copies the spec, since the list it comes from is gone once the loop ends. An
        // empty action is set when there is nothing to open.
        if (spec.source && _installer)
            button->setAction([this, spec] { launch(spec); });
        else
            button->setAction({});
        if (stretched) {
            button->setFullWidth(true);
            column->addWidget(button);
        } else {
            row->addWidget(button);
        }
        _buttons.append(button);
    }
}

// Returns exactly one spec, even for an answer without sources, so the control is never empty.
// Sources of other types get no button here.
QList<DownloadButtonSpec> AppUpdateDownloadButtons::buttonSpecs(const AppUpdateInfo &info)
{
    DownloadButtonSpec direct{u"direct"_s, u"دریافت نسخه جدید"_s, u"بروزرسانی"_s, u"rocket_launch_outlined"_s,
                              std::nullopt};
    for (const AppUpdateDownloadSource &source : info.downloadSources) {
        if (source.type == direct.type)
            direct.source = source;
    }
    return {direct};
}

void AppUpdateDownloadButtons::launch(const DownloadButtonSpec &spec)
{
    // The same condition as in the constructor, kept here because the source is dereferenced
    // below.
    if (!spec.source || !_installer)
        return;
    AppFeedbackShowOptions options;
    options.dedupeWindow = std::chrono::milliseconds(800);
    // True says only that the page could be opened, not that anything was downloaded or installed.
    if (_installer->open(*spec.source)) {
        options.icon = u"check_circle_rounded"_s;
        options.feedbackKey = u"app-update-download-opened"_s;
        AppFeedback::show(openedMessage, options);
    } else {
        options.icon = u"error_outline_rounded"_s;
        options.feedbackKey = u"app-update-download-error"_s;
        AppFeedback::show(failedMessage, options);
    }
}

} // namespace vevuvi
