#include "tools/gallery_support/gallery_pictures.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vevuvi::gallery {

QString picturePath(const QString &folder, const QString &name, Brightness brightness, int width)
{
    return QDir(folder).filePath(u"%1_%2_%3.png"_s.arg(name, enumName(brightness)).arg(width));
}

bool writePicture(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An unfinished file is dropped with `file`, leaving any earlier picture in place.
    return picture.save(&file, "PNG") && file.size() > 0 && file.commit();
}

bool writePicture(const QPixmap &picture, const QString &path)
{
    return !picture.isNull() && writePicture(picture.toImage(), path);
}

} // namespace vevuvi::gallery
