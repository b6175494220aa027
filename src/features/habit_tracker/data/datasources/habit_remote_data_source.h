#pragma once

namespace vevuvi {

// The habit feature's own server calls: there are none; records reach the server through
// the sync engine, which watches the two boxes.
class HabitRemoteDataSource {
public:
    virtual ~HabitRemoteDataSource() = default;
};

class DisabledHabitRemoteDataSource final : public HabitRemoteDataSource {};

} // namespace vevuvi
