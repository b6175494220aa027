#pragma once

// Cover pictures as a server would send them.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

namespace vevuvi::testing {

inline QByteArray encodedPicture(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray png(QSize size)
{
    return encodedPicture(size, "PNG");
}

// A GIF of 1 × 1 frames at the given places on a logical screen of `screen`, two colours, each
// frame with a graphic control block, and no trailer.
inline QByteArray gif(QSize screen, const QList<QPoint> &frames = {QPoint(0, 0)})
{
    QByteArray bytes("GIF89a");
    const auto word = [&bytes](int value) {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
    };
    word(screen.width());
    word(screen.height());
    bytes.append(QByteArray::fromHex("800000"));       // a global table of two colours
    bytes.append(QByteArray::fromHex("000000ffffff")); // black, white
    for (const QPoint &at : frames) {
        bytes.append(QByteArray::fromHex("21f90400000000"
                                         "00"));
        bytes.append(char(0x2c));
        word(at.x());
        word(at.y());
        word(1);
        word(1);
        bytes.append(char(0));
        bytes.append(QByteArray::fromHex("0202440100")); // one pixel of colour 0
    }
    return bytes;
}

// A few hundred bytes of vector picture that are slow to draw at their size.
inline QByteArray slowSvg()
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='4000' height='4000' viewBox='0 0 4000 4000'>"
           "<rect width='4000' height='4000' fill='none' stroke='#123' stroke-width='4000' "
           "stroke-dasharray='0.001'/><circle cx='2000' cy='2000' r='1999' fill='none' stroke='#456' "
           "stroke-width='3998' stroke-dasharray='0.001'/></svg>";
}

} // namespace vevuvi::testing
