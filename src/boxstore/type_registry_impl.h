#pragma once

#include "boxstore/type_registry.h"

#include <array>
#include <vector>

namespace vevuvi::boxstore {

// Adapters by type id, in registration order.
class TypeRegistryImpl : public TypeRegistry {
public:
    TypeRegistryImpl() { _byId.fill(-1); }

    // Stores the adapter under its own type id; one registered under the same id is
    // replaced (keeping its place in the order). Ids 0 to 12 belong to the codec:
    // ArgumentError.
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);

    // Registers, in this order, the date-time adapter (18), the date-time without time zone
    // adapter (16) and the big integer adapter (17).
    void registerBuiltInAdapters();

    const ResolvedAdapter *findAdapterForTypeId(quint8 typeId) const override;
    const ResolvedAdapter *findAdapterForValue(const Value &value) const override;

    // In registration order.
    const std::vector<ResolvedAdapter> &adapters() const noexcept { return _adapters; }

private:
    std::vector<ResolvedAdapter> _adapters;
    std::array<int, 256> _byId;
};

} // namespace vevuvi::boxstore
