#pragma once

#include "core/network/http_api_client.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_network_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// The configured API client, with one base header, over the fake server on the loopback
// address; fake timers and network information.
class FakeServerClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        client = HttpApiClient::configured(server.baseUrl(), {{"X-Vevuvi-Client", "qt"}}, network, timers);
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> network = std::make_shared<FakeNetworkInfo>();
    FakeApiServer server;
    std::shared_ptr<HttpApiClient> client;
};

} // namespace vevuvi::testing
