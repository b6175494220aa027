#pragma once

#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// Whose a stored record is, told from the value as the store holds it and never decoded: a
// map whose `field` holds exactly the text `owner`. A record that no longer decodes still
// names its owner, so deleting her records takes it along with the readable ones.
struct RecordOwner {
    QString field;
    QString owner;

    bool owns(const Value &stored) const
    {
        if (!stored.isMap())
            return false;
        const Value *named = stored.toMap().find(Value(field));
        return named && named->isString() && named->toString() == owner;
    }
};

} // namespace vevuvi
