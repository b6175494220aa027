#include "features/files/ui/file_storage_sheet.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"
#include "features/files/presentation/file_storage_bloc_port.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<void> FileStorageSheet::show(QWidget *context, std::shared_ptr<FileStorageBlocPort> files)
{
    if (files && !files->isClosed())
        files->add(FileStorageRefreshRequested{});
    const auto builder = [] {
        auto *content = new QWidget;
        content->setObjectName(u"fileStorageSheet"_s);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 16);
        column->setSpacing(12);
        column->addWidget(new AppIconView(u"inbox_rounded"_s, 40), 0, Qt::AlignHCenter);
        auto *text = new AppText(u"فایلی برای نمایش نیست. فضای فایل امن حساب در این نسخه در دسترس نیست."_s,
                                 TypeRole::bodyMedium);
        text->setAlignment(Qt::AlignHCenter);
        text->setMuted(true);
        column->addWidget(text);
        return content;
    };
    QCoro::Task<std::any> shown =
        BottomSheetContainer::showAny(context, u"فایل‌های خصوصی حساب"_s, builder);
    co_await std::move(shown);
}

} // namespace vevuvi
