/*
 * Builds the details sheet of one answer and shows it in a bottom sheet container. The container
 * gets the title, while the sheet holds the version, the notes and the download control. The text
 * getters find their labels again by object name, so the names set in the constructor and those
 * searched for must stay the same.
 */
#include "features/app_updates/ui/app_update_details_sheet.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/app_updates/ui/app_update_download_buttons.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString appUpdateTitle(const AppUpdateInfo &info)
{
    return info.title.value_or(u"نسخه جدید تارنل آماده است"_s);
}

AppUpdateSheet::AppUpdateSheet(const AppUpdateInfo &info, std::shared_ptr<AppUpdateInstaller> installer,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"appUpdateSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(10);
    auto *version = new AppText(u"نسخه "_s + StringX::toPersianDigits(info.versionLabelOrNew()), TypeRole::titleSmall);
    version->setObjectName(u"appUpdateSheetVersion"_s);
    version->setMuted(true);
    column->addWidget(version);
    // One label per note; with no notes the sheet goes straight from the version to the download
    // control.
    for (const QString &note : info.releaseNotes) {
        auto *line = new AppText(u"• "_s + note, TypeRole::bodyMedium);
        line->setObjectName(u"appUpdateSheetNote"_s);
        line->setWordWrap(true);
        column->addWidget(line);
    }
    column->addSpacing(6);
    // Stretched and not compact, so the button takes the full width and the long label.
    column->addWidget(new AppUpdateDownloadButtons(info, std::move(installer), true, false));
}

QString AppUpdateSheet::versionText() const
{
    // Needs no null check, as the constructor always creates this label.
    return findChild<AppText *>(u"appUpdateSheetVersion"_s)->text();
}

QStringList AppUpdateSheet::notes() const
{
    QStringList texts;
    // Drops the two characters added in the constructor, the bullet and the space: "• Faster
    // start" gives "Faster start".
    for (const AppText *note : findChildren<AppText *>(u"appUpdateSheetNote"_s))
        texts.append(note->text().mid(2));
    return texts;
}

QCoro::Task<void> showAppUpdateDetails(QWidget *context, AppUpdateInfo info,
                                       std::shared_ptr<AppUpdateInstaller> installer)
{
    // Captures copies, so the builder does not depend on objects of the caller.
    std::function<QWidget *()> builder = [info, installer] { return new AppUpdateSheet(info, installer); };
    co_await BottomSheetContainer::showAny(context, appUpdateTitle(info), std::move(builder));
}

} // namespace vevuvi
