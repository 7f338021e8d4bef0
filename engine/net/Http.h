// Reaching the HTTP client from game code: the engine module that pumps it at the start of every
// frame, and the static facade.
#pragma once

#include "engine/core/EngineModule.h"
#include "engine/net/HttpClient.h"

namespace engine::net {

/// Owns the engine's HttpClient and pumps it in BeginFrame, so every callback runs on the main
/// thread before the frame's components.
class HttpModule final : public EngineModule {
public:
    void BeginFrame(Engine&) override { client_.Pump(); }
    HttpClient& client() { return client_; }

private:
    HttpClient client_;
};

class Http {
public:
    Http() = delete;
    /// Adds the HTTP module to `engine` unless it has one; returns its client. Call at set-up,
    /// not from inside a frame's module hooks.
    static HttpClient& Install(Engine& engine);
    /// The running engine's client; throws std::logic_error when none is installed.
    static HttpClient& Current();
};

}  // namespace engine::net
