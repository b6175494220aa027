/*
 * Keeps the adapters in a vector whose order decides lookups by value, and a 256-slot table from
 * type id to vector index, where -1 marks a free id. Registration updates both together, so an
 * index found in the table is valid. Lookups return pointers into the vector, which a later
 * registration may overwrite or leave dangling.
 */
#include "boxstore/type_registry_impl.h"

#include "boxstore/big_int_adapter.h"
#include "boxstore/date_time_adapter.h"
#include "boxstore/date_time_with_timezone_adapter.h"
#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {
// Ids 0 to 12 are the codec's own.
constexpr quint8 kLastBuiltInTypeId = 12;
} // namespace

void TypeRegistryImpl::registerAdapter(std::shared_ptr<const TypeAdapter> adapter)
{
    if (!adapter)
        throw ArgumentError(u"No adapter given."_s, u"adapter"_s);
    // Read before the move below leaves `adapter` empty.
    const quint8 id = adapter->typeId();
    if (id <= kLastBuiltInTypeId)
        throw ArgumentError(u"Type id %1 is reserved for the built-in types."_s.arg(id), u"typeId"_s);
    ResolvedAdapter resolved{std::move(adapter), id};
    if (_byId[id] >= 0) {
        _adapters[size_t(_byId[id])] = std::move(resolved);
    } else {
        _byId[id] = int(_adapters.size());
        _adapters.push_back(std::move(resolved));
    }
}

void TypeRegistryImpl::registerBuiltInAdapters()
{
    registerAdapter(std::make_shared<DateTimeWithTimezoneAdapter>());
    registerAdapter(std::make_shared<DateTimeAdapter>());
    registerAdapter(std::make_shared<BigIntAdapter>());
}

const ResolvedAdapter *TypeRegistryImpl::findAdapterForTypeId(quint8 typeId) const
{
    const int index = _byId[typeId];
    return index < 0 ? nullptr : &_adapters[size_t(index)];
}

const ResolvedAdapter *TypeRegistryImpl::findAdapterForValue(const Value &value) const
{
    const ValueKind kind = value.kind();
    const ResolvedAdapter *supertype = nullptr;
    for (const ResolvedAdapter &resolved : _adapters) {
        const ValueKind type = resolved.adapter->valueKind();
        if (type == kind)
            return &resolved;
        // A subtype match is only remembered, because an exact one may follow: for a
        // dateTimeWithoutTZ value, a dateTime adapter registered earlier yields to a later
        // dateTimeWithoutTZ one.
        if (!supertype && valueKindBelongsTo(kind, type))
            supertype = &resolved;
    }
    return supertype;
}

} // namespace vevuvi::boxstore
