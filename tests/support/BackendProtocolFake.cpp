// The scriptable backend endpoint: dispatch on "request_name", replies in script order, forms
// recorded under a lock (the server answers on its own thread).
#include "tests/support/BackendProtocolFake.h"

namespace test_support {

ScriptedReply JsonReply(const nlohmann::ordered_json& body, int status) {
    ScriptedReply reply;
    reply.status = status;
    // The ordered JSON type keeps keys in insertion order, so the body text follows the
    // initializer as written.
    reply.body = body.dump();
    reply.contentType = "application/json";
    return reply;
}

ScriptedReply TextReply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// A field that is present but blank gives an empty string; only a missing one gives nothing.
std::optional<std::string> FormValue(const NameValues& form, std::string_view name) {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return std::nullopt;
}

std::vector<std::string> FormNames(const NameValues& form) {
    std::vector<std::string> names;
    for (const auto& field : form) names.push_back(field.first);
    return names;
}

BackendProtocolFake::BackendProtocolFake(LocalTestBackend& backend) : backend_(backend) {
    // The state, not this object, is shared with the server thread, which may outlive it.
    backend_.Route(std::string(kEndpointPath), [state = state_](const ReceivedRequest& request) {
        return Answer(*state, request);
    });
}

ScriptedReply BackendProtocolFake::Answer(State& state, const ReceivedRequest& request) {
    const std::string action = FormValue(request.form, "request_name").value_or("");
    // Held until the reply has been copied out, also across the simulation's answer. Nothing
    // called from there may use Script, Forms or FormsOf, because the mutex is not recursive.
    std::lock_guard lock(state.mutex);
    state.forms.push_back(request.form);
    const auto script = state.scripts.find(action);
    // An empty reply list counts as no script, which also keeps `size() - 1` below from wrapping
    // around.
    if (script == state.scripts.end() || script->second.empty()) {
        if (state.simulation) return state.simulation->Answer(request.form);
        return JsonReply({{"status", false}, {"message", "unscripted"}}, 500);
    }
    std::size_t& used = state.used[action];
    // With two replies, successive requests take the indices 0, 1, 1, 1.
    const ScriptedReply& reply = script->second[std::min(used, script->second.size() - 1)];
    ++used;
    return reply;
}

void BackendProtocolFake::Script(std::string requestName, std::vector<ScriptedReply> replies) {
    std::lock_guard lock(state_->mutex);
    // The counter is reset first because the next line moves the name away. Scripting an action
    // again starts at its new first reply.
    state_->used[requestName] = 0;
    state_->scripts[std::move(requestName)] = std::move(replies);
}

SimulatedGameBackend& BackendProtocolFake::Simulate(std::function<std::int64_t()> clock) {
    std::lock_guard lock(state_->mutex);
    // A second call destroys the earlier simulation, so references returned before it must no
    // longer be used.
    state_->simulation = std::make_shared<SimulatedGameBackend>(std::move(clock));
    return *state_->simulation;
}

std::vector<NameValues> BackendProtocolFake::Forms() const {
    std::lock_guard lock(state_->mutex);
    return state_->forms;
}

std::vector<NameValues> BackendProtocolFake::FormsOf(std::string_view requestName) const {
    std::vector<NameValues> matching;
    // Forms() returns a copy, so moving out of it leaves the record intact. A form without
    // "request_name" matches no name here, not even an empty one, although Answer looks up its
    // script under "".
    for (NameValues& form : Forms())
        if (FormValue(form, "request_name") == requestName) matching.push_back(std::move(form));
    return matching;
}

std::string BackendProtocolFake::Host() const {
    return "https://127.0.0.1:" + std::to_string(backend_.port());
}

}  // namespace test_support
