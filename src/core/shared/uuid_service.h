#pragma once

#include <QString>

#include <memory>

namespace vevuvi {

// New identifiers as canonical lower-case UUID text (8-4-4-4-12 hex digits).
class UuidService {
public:
    virtual ~UuidService() = default;

    // A random id (version 4); used for most record ids.
    virtual QString generate() const = 0;
    // A time-ordered id (version 7); ids made later sort after earlier ones as text.
    virtual QString generateSortable() const = 0;
};

// Ids from the process's generators (see core/shared/uuid.h). Stateless and thread-safe.
class DefaultUuidService final : public UuidService {
public:
    static std::shared_ptr<DefaultUuidService> shared();

    QString generate() const override;
    QString generateSortable() const override;
};

} // namespace vevuvi
