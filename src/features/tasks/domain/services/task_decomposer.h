#pragma once

#include <memory>

namespace vevuvi {

class UuidService;

// Splits a task into blocks. Nothing in the program calls it.
class TaskDecomposer {
public:
    explicit TaskDecomposer(std::shared_ptr<UuidService> uuids) : _uuids(std::move(uuids)) {}

private:
    std::shared_ptr<UuidService> _uuids;
};

} // namespace vevuvi
