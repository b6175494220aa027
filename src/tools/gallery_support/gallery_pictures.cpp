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

namespace {

// zlib's fastest level (Qt maps quality 80 to it): a third of the picture's encoding time, at
// about 30 % more bytes than the default level.
constexpr int kPngQuality = 80;

} // namespace

bool writePicture(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An unfinished file is dropped with `file`, leaving any earlier picture in place.
    return picture.save(&file, "PNG", kPngQuality) && file.size() > 0 && file.commit();
}

bool writePicture(const QPixmap &picture, const QString &path)
{
    return !picture.isNull() && writePicture(picture.toImage(), path);
}

GalleryShard galleryShard()
{
    const QByteArray spec = qgetenv("VEVUVI_GALLERY_SHARD");
    const qsizetype slash = spec.indexOf('/');
    if (slash <= 0)
        return {};
    bool indexRead = false;
    bool countRead = false;
    const int index = spec.left(slash).toInt(&indexRead);
    const int count = spec.mid(slash + 1).toInt(&countRead);
    if (!indexRead || !countRead || count < 1 || index < 0 || index >= count)
        return {};
    return {index, count};
}

} // namespace vevuvi::gallery
