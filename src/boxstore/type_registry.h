#pragma once

#include "boxstore/type_adapter.h"

namespace vevuvi::boxstore {

// Looks up the adapters that extend the value encoding.
class TypeRegistry {
public:
    virtual ~TypeRegistry() = default;

    // The adapter registered under the id, or nullptr.
    virtual const ResolvedAdapter *findAdapterForTypeId(quint8 typeId) const = 0;
    // The adapter that writes the value, or nullptr: the first registered adapter of exactly
    // the value's kind, else the first one whose kind the value belongs to.
    virtual const ResolvedAdapter *findAdapterForValue(const Value &value) const = 0;
};

} // namespace vevuvi::boxstore
