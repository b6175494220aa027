#pragma once

#include "boxstore/crc32.h"
#include "boxstore/type_registry_impl.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace vevuvi::boxstore::testing {

// The registry with the built-in adapters, made once.
inline const TypeRegistryImpl &registry()
{
    static const TypeRegistryImpl r = [] {
        TypeRegistryImpl reg;
        reg.registerBuiltInAdapters();
        return reg;
    }();
    return r;
}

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
