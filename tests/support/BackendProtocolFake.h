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

namespace test_support {

/// A JSON reply with this HTTP status.
ScriptedReply JsonReply(const nlohmann::ordered_json& body, int status = 200);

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
    /// script gets HTTP 500 with {"status":false,"message":"unscripted"}.
    void Script(std::string requestName, std::vector<ScriptedReply> replies);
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
    };
    static ScriptedReply Answer(State& state, const ReceivedRequest& request);

    LocalTestBackend& backend_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace test_support
