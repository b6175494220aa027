#pragma once

namespace vevuvi {

// The server side of tasks. Tasks reach the server only through the sync engine, so it
// offers nothing.
class TaskRemoteDataSource {
public:
    virtual ~TaskRemoteDataSource() = default;
};

// The remote data source of this system: no behaviour.
class DisabledTaskRemoteDataSource final : public TaskRemoteDataSource {};

} // namespace vevuvi
