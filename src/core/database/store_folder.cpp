#include "core/database/store_folder.h"

#include "boxstore/file_system_error.h"
#include "core/database/database_boxes.h"
#include "core/errors/app_database_exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace vevuvi {

bool storeFolderHoldsEncryptedBoxes(const QString &folder)
{
    const QFileInfo where(folder);
    if (where.exists() && (!where.isReadable() || !where.isExecutable()))
        throw AppDatabaseException(DatabaseFailureType::permissionDenied, u"The store folder cannot be read."_s,
                                   u"read store folder"_s);
    // The engine names files by the lower-cased physical name: the logical name, then
    // "__scope_" and the scope id for a scoped box.
    QSet<QString> names;
    for (const QString &name : DatabaseBoxes::encrypted())
        names.insert(name.toLower());
    const QFileInfoList files = QDir(folder).entryInfoList({u"*.vorrel"_s, u"*.vorrelc"_s}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (file.size() > 0 && names.contains(file.completeBaseName().section(u"__scope_"_s, 0, 0).toLower()))
            return true;
    }
    return false;
}

QString moveStoreFolderAside(const QString &folder, const QDateTime &now)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return {};
    const QString base = info.absoluteFilePath() + u".unreadable-"_s + now.toUTC().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + u'-' + QString::number(n);
    if (!QDir().rename(info.absoluteFilePath(), target))
        throw boxstore::FileSystemError(u"Cannot move the store folder aside"_s, info.absoluteFilePath(), EACCES);
    return target;
}

} // namespace vevuvi
