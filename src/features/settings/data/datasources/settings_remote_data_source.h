#pragma once

namespace vevuvi {

// The server's side of the settings. Settings reach the server only through the synced
// subset, so the registered one does nothing.
class SettingsRemoteDataSource {
public:
    virtual ~SettingsRemoteDataSource() = default;
};

class DisabledSettingsRemoteDataSource final : public SettingsRemoteDataSource {};

} // namespace vevuvi
