#pragma once

#include "boxstore/type_adapter.h"

namespace vevuvi::boxstore {

// Big integers (id 17): one length byte, then the decimal text. A text of more than 255
// characters is refused with VorrelError.
class BigIntAdapter : public TypeAdapter {
public:
    static constexpr quint8 id = 17;
    static constexpr qsizetype maxTextLength = 255;
    quint8 typeId() const override { return id; }
    ValueKind valueKind() const override { return ValueKind::bigInt; }
    Value read(BinaryReaderImpl &reader) const override;
    void write(BinaryWriterImpl &writer, const Value &value) const override;
};

} // namespace vevuvi::boxstore
