#pragma once

#include "boxstore/crc32.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace vevuvi::boxstore::testing {

inline QByteArray fromHex(const char *hex)
{
    QByteArray compact(hex);
    compact.replace(' ', "");
    return QByteArray::fromHex(compact);
}

inline std::string toHex(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex().toUpper().toStdString();
}

inline void appendU32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A frame around `body` (key and value part) with a correct length and checksum.
inline QByteArray wrapFrame(const QByteArray &body, quint32 crcSeed = 0)
{
    QByteArray frame;
    appendU32(frame, quint32(body.size() + 8));
    frame += body;
    appendU32(frame, Crc32::compute(frame, crcSeed));
    return frame;
}

} // namespace vevuvi::boxstore::testing
