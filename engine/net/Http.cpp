// The HTTP module's installation and the static facade.
#include "engine/net/Http.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine::net {

// Puts one HTTP module into an engine and finds it again through the running engine.
HttpClient& Http::Install(Engine& engine) {
    if (auto* module = engine.GetModule<HttpModule>()) return module->client();
    auto module = std::make_unique<HttpModule>();
    // Taken before the move leaves `module` null; the reference stays good because only ownership
    // moves, not the module object.
    HttpClient& client = module->client();
    engine.AddModule(std::move(module));
    return client;
}

HttpClient& Http::Current() {
    auto* module = Engine::Current().GetModule<HttpModule>();
    if (!module) throw std::logic_error("no HTTP client: call engine::net::Http::Install first");
    return module->client();
}

}  // namespace engine::net
