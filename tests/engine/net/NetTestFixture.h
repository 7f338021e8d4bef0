// The fixture of the HTTP client tests: a headless engine with the HTTP module, a local https
// backend whose CA the client trusts through net.extra_ca_file, and a send-and-wait helper.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "tests/support/FramePump.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LocalTestBackend.h"
#include "tests/support/TestCertificates.h"

namespace net_tests {

/// The CA every test trusts; one per test binary, since generating keys takes a moment.
inline const test_support::TestCertificates& TrustedCertificates() {
    static const test_support::TestCertificates certificates("Trusted Test CA");
    return certificates;
}

/// What a request delivered; shared with its callback so a late call never dangles.
struct Delivery {
    engine::net::RequestId id = 0;
    int calls = 0;
    engine::net::HttpResult result;
};

class NetTest : public test_support::HeadlessEngineTest {
protected:
    NetTest() : client_(engine::net::Http::Install(engine())) {
        engine::Settings::Current().Set("net.extra_ca_file",
                                        TrustedCertificates().caFile().string());
    }
    ~NetTest() override { engine::Settings::Current().Clear(); }

    engine::net::HttpClient& client() { return client_; }

    /// Sends `request` and records every callback.
    std::shared_ptr<Delivery> Start(engine::net::HttpRequest request,
                                    const engine::Object* owner = nullptr) {
        auto delivery = std::make_shared<Delivery>();
        const auto record = [delivery](const engine::net::HttpResult& result) {
            ++delivery->calls;
            delivery->result = result;
        };
        delivery->id = client_.Send(std::move(request), record, owner);
        return delivery;
    }

    /// Sends `request`, pumps frames until its callback ran, then a few more frames to show that
    /// it ran exactly once.
    engine::net::HttpResult SendAndWait(engine::net::HttpRequest request) {
        const auto delivery = Start(std::move(request));
        EXPECT_TRUE(test_support::RunFramesUntil(engine(), [&] { return delivery->calls > 0; }));
        engine().AdvanceFrames(5);
        EXPECT_EQ(delivery->calls, 1);
        return delivery->result;
    }

    /// Pumps frames until `backend` has received `count` requests.
    bool WaitForRequests(const test_support::LocalTestBackend& backend, std::size_t count) {
        return test_support::RunFramesUntil(engine(),
                                            [&] { return backend.Requests().size() >= count; });
    }

    test_support::LocalTestBackend backend_{TrustedCertificates()};

private:
    engine::net::HttpClient& client_;
};

}  // namespace net_tests
