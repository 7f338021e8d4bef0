// The game's backend protocol on the local test backend: a scriptable "/v2/index.php" that
// answers each action ("request_name") from its own script and records every form it received.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LocalTestBackend.h"
#include "tests/support/SimulatedGameBackend.h"

namespace test_support {

/// A JSON reply with this HTTP status.
ScriptedReply JsonReply(const nlohmann::ordered_json& body, int status = 200);
/// A reply of any text (an empty body, a page that is not JSON) with this HTTP status.
ScriptedReply TextReply(int status, std::string body);

/// The value of the first field of this name, or nothing.
std::optional<std::string> FormValue(const NameValues& form, std::string_view name);
/// The field names, in the order sent.
std::vector<std::string> FormNames(const NameValues& form);

class BackendProtocolFake {
public:
    static constexpr std::string_view kEndpointPath = "/v2/index.php";

    /// Takes over the endpoint path of `backend`.
    explicit BackendProtocolFake(LocalTestBackend& backend);

    /// Replies to `requestName`, used in order; the last one repeats. An action without a
    /// script gets HTTP 500 with {"status":false,"message":"unscripted"}, unless the game's
    /// backend is simulated: then the simulation answers it.
    void Script(std::string requestName, std::vector<ScriptedReply> replies);
    /// From now on the simulated backend answers every unscripted action, its clock the
    /// server's Unix seconds.
    SimulatedGameBackend& Simulate(std::function<std::int64_t()> clock);
    /// Every form posted to the endpoint, oldest first.
    std::vector<NameValues> Forms() const;
    /// The forms of one action, oldest first.
    std::vector<NameValues> FormsOf(std::string_view requestName) const;
    /// "https://127.0.0.1:PORT", the value of the `backend.host` setting.
    std::string Host() const;

private:
    struct State {
        std::mutex mutex;
        std::map<std::string, std::vector<ScriptedReply>, std::less<>> scripts;
        std::map<std::string, std::size_t, std::less<>> used;
        std::vector<NameValues> forms;
        std::shared_ptr<SimulatedGameBackend> simulation;
    };
    static ScriptedReply Answer(State& state, const ReceivedRequest& request);

    LocalTestBackend& backend_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace test_support
