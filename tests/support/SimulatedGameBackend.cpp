// The simulated backend: one handler per action over the kept accounts.
#include "tests/support/SimulatedGameBackend.h"

#include <algorithm>

#include "tests/support/BackendProtocolFake.h"

namespace test_support {
namespace {

using Json = SimulatedGameBackend::Json;

// Each posted form enters through Answer, which picks a handler by request_name while holding the
// one mutex. Handlers first find the account by token or password, then read or change the kept
// maps of users, tokens and codes, and return a JSON reply. Linking and recovery span several
// requests: RequestCode files a code, CheckCode consumes it and may hand out a recovery pass, and
// ConfirmRecovery spends that pass. The set-up and inspection methods take the same mutex, so they
// can run beside requests. Private helpers expect it to be held already.
constexpr std::int64_t kTokenLifetimeSeconds = 3600;
constexpr int kNormalTicketPrice = 10;
constexpr int kGoldenTicketPrice = 30;
constexpr const char* kEventId = "local-event";

/// The progress items of a sync form, with how the recovery reply gives them back.
struct GameItem {
    const char* field;
    // True when the recovery reply gives the item as a JSON number ("120" becomes 120), false when
    // it stays the text the game sent.
    bool number;
};
// Drives both directions: StoreGameData keeps only these form fields as progress, and GameDataOf
// reads the same list back. An item added here is therefore stored and returned without further
// changes.
constexpr GameItem kGameItems[] = {
    {"coins", true},         {"gems", true},
    {"consumables", false},  {"flips", true},
    {"air_time", true},      {"mission_levels", false},
    {"switchs", true},       {"adventure_levels", false},
    {"all_length_adventure", true}, {"cars_data", false},
    {"buys_drivers", false},
};

// A missing field reads the same as an empty one; callers that must tell them apart use FormValue
// directly.
std::string Field(const NameValues& form, std::string_view name) {
    return FormValue(form, name).value_or("");
}

// Missing, non-numeric or out-of-range text gives 0. That matches no account, since user ids start
// at 1001.
int IntField(const NameValues& form, std::string_view name) {
    try {
        return std::stoi(Field(form, name));
    } catch (const std::exception&) {
        return 0;
    }
}

ScriptedReply Reply(const Json& body, int status = 200) { return JsonReply(body, status); }

// The HTTP status stays 200 unless the caller gives another, so the game learns of a refusal from
// "status": false in the body.
ScriptedReply Refusal(std::string_view message, int status = 200) {
    return Reply(Json{{"status", false}, {"message", message}}, status);
}

ScriptedReply Unauthorized() {
    return Reply(Json{{"status", false}, {"en", "e934"}, {"message", "unauthorized"}}, 401);
}

}  // namespace

// Shifts bytes into value and takes six bits at a time from the top. Bits already written may
// overflow out of value harmlessly, because the mask keeps just the six wanted. The single byte
// "M" (01001101) gives 010011, "T", and leaves 01.
std::string Base64Url(std::string_view bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            out += alphabet[(value >> (bits - 6)) & 0x3F];
            bits -= 6;
        }
    }
    // The two or four bits left over are padded with zeros on the right: the 01 left by "M"
    // becomes 010000, "Q", so the result is "TQ" with no "=" after it.
    if (bits > 0) out += alphabet[(value << (6 - bits)) & 0x3F];
    return out;
}

SimulatedGameBackend::SimulatedGameBackend(std::function<std::int64_t()> clock)
    : clock_(std::move(clock)) {}

// The lock is held for the whole request, including the onCodeSent and onConfigReply callbacks.
// Those must not call a method that locks again, such as LastCode or Account, because std::mutex
// is not recursive.
ScriptedReply SimulatedGameBackend::Answer(const NameValues& form) {
    const std::string action = Field(form, "request_name");
    std::lock_guard lock(mutex_);
    if (action == "create_user_id") return Create(form);
    if (action == "sync_data") return Sync(form);
    if (action == "login_email_account") return RequestCode(form, "user_email");
    if (action == "login_phone_number") return RequestCode(form, "phone_number");
    if (action == "check_login_verify_code_email")
        return CheckCode(form, "user_email", "email", "set email success");
    if (action == "check_login_verify_code_phone")
        return CheckCode(form, "phone_number", "phone", "set phone number success");
    if (action == "confirm_recover_account") return ConfirmRecovery(form);
    if (action == "set_user_name_and_plate") return NameAndPlate(form);
    if (action == "request_real_reward_otp" || action == "verify_real_reward_otp")
        return RealPrize(action, form);
    if (action == "ad_event") {
        // A refusal set up in the ads object answers before the batch is read, so none of its
        // events are recorded.
        if (auto refused = ads_.TakeUploadRefusal()) return *std::move(refused);
        return Batch(form, adEvents_);
    }
    // The same Batch code serves both uploads; the vector passed in decides where the records are
    // kept.
    if (action == "player_history_event") return Batch(form, history_);
    // Matches by prefix and suffix, so an unknown name such as "get_event_x" also lands in Event,
    // which authenticates first and then refuses it with 400.
    if (action.starts_with("get_event") || action.ends_with("event_session") ||
        action == "buy_event_ticket")
        return Event(action, form);
    return Refusal("unknown action", 400);
}

// --- Accounts ----------------------------------------------------------------------------------

Json SimulatedGameBackend::Common(const NameValues& form) const {
    Json reply{{"status", true}, {"server_time", clock_()}};
    if (const auto group = FormValue(form, "ab_test_group")) {
        // The group the game asked for is echoed back as the applied one; without it both keys are
        // left out.
        reply["ab_test_group_resolved"] = true;
        reply["applied_ab_test_group"] = *group;
    }
    return reply;
}

SimulatedGameBackend::User* SimulatedGameBackend::Authenticate(const NameValues& form) {
    // A token, when sent, decides alone: an unknown one fails even if the form also has a valid
    // user_id and password. The at() lookup holds because accounts are never erased.
    if (const auto token = FormValue(form, "Authorization")) {
        const auto found = tokens_.find(*token);
        return found == tokens_.end() ? nullptr : &users_.at(found->second);
    }
    const auto user = users_.find(IntField(form, "user_id"));
    if (user == users_.end() || user->second.password != Field(form, "user_pas")) return nullptr;
    return &user->second;
}

// Tokens are recognised by looking up the whole string, not by checking a signature. The count of
// tokens issued so far ends the string (".local0", then ".local1"), so two tokens for one user in
// the same second still differ. Earlier tokens stay in the map.
std::string SimulatedGameBackend::IssueToken(int userId) {
    const std::string token =
        "eyJhbGciOiJIUzI1NiJ9." +
        Base64Url(Json{{"uid", userId}, {"exp", clock_() + kTokenLifetimeSeconds}}.dump()) +
        ".local" + std::to_string(tokens_.size());
    tokens_[token] = userId;
    return token;
}

// Only fields present in the form are overwritten, so a partial sync leaves the other progress as
// it was. A field sent empty does replace the old value.
void SimulatedGameBackend::StoreGameData(User& user, const NameValues& form) {
    for (const GameItem& item : kGameItems)
        if (const auto value = FormValue(form, item.field)) user.game[item.field] = *value;
    if (const auto gender = FormValue(form, "gender")) user.fields["gender"] = *gender;
    if (const auto birthday = FormValue(form, "birthday")) user.fields["birthday"] = *birthday;
}

// With full false only coins, gems and switchs are given, the preview CheckCode shows before a
// recovery is confirmed; ConfirmRecovery asks for everything.
Json SimulatedGameBackend::GameDataOf(const User& user, bool full) const {
    Json data = Json::object();
    for (const GameItem& item : kGameItems) {
        // The string_view makes this compare text; two plain const char pointers would compare
        // addresses.
        if (!full && item.field != std::string_view("coins") &&
            item.field != std::string_view("gems") && item.field != std::string_view("switchs"))
            continue;
        const std::string text = user.game.value(item.field, std::string());
        // An item never stored becomes 0 for a number and "" for text, so every selected key is in
        // the reply. Parsing is told not to throw.
        if (item.number)
            data[item.field] = text.empty() ? Json(0) : Json::parse(text, nullptr, false);
        else
            data[item.field] = text;
    }
    // These two keys are added only for an account that has stored switchs; CheckCode adds them to
    // its short form itself.
    if (full && user.game.contains("switchs")) {
        data["switch_savari"] = 0;
        data["switch_bari"] = 0;
    }
    return data;
}

ScriptedReply SimulatedGameBackend::Create(const NameValues& form) {
    User user;
    // Account creation needs no credentials. The id is taken from the counter shared with
    // AddAccount, and the password follows from it: the first account is 1001 with "pass-1001".
    user.id = nextUserId_++;
    user.password = "pass-" + std::to_string(user.id);
    StoreGameData(user, form);
    Json reply = Common(form);
    reply["jwt"] = IssueToken(user.id);
    reply["response"] = {{"user_id", user.id}, {"user_ps", user.password}};
    reply["user_account_status"] = "active";
    // The user is moved into the map only after the reply has copied its id and password.
    users_[user.id] = std::move(user);
    // Runs once the reply is filled, so the callback can add to it or replace what is there.
    if (onConfigReply) onConfigReply(reply);
    return Reply(reply);
}

// Marks the grants the game reports as applied, credits their money, and lists all of the
// account's grants. Gems and coins are not credited here; those totals come from the game's own
// synced fields.
Json SimulatedGameBackend::GrantsOf(User& user, const NameValues& form) {
    // "5,12,": each applied id followed by a comma.
    std::vector<int> applied;
    const std::string text = Field(form, "Applied_admin_grant_ides");
    for (std::size_t at = 0; at < text.size();) {
        // For "5,12," the pieces are "5" at 0 and "12" at 2, and the loop ends at 5. A last id
        // without a comma runs to the end of the text, and a piece that is not a number is
        // skipped.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        try {
            applied.push_back(std::stoi(text.substr(at, comma - at)));
        } catch (const std::exception&) {
        }
        at = comma + 1;
    }
    Json items = Json::array();
    for (Grant& grant : user.grants) {
        // The applied flag makes the credit happen once, however often the game repeats the id in
        // later syncs.
        if (!grant.applied && std::count(applied.begin(), applied.end(), grant.id) > 0) {
            grant.applied = true;
            user.money += grant.money;
        }
        // Lag changes only the status shown. The flag stays set, so a grant reported again while
        // still listed as pending is not credited twice.
        const bool shownApplied = grant.applied && !grantsLag_;
        // The inner "items" value is JSON dumped to a string, so the receiver has to parse it a
        // second time.
        items.push_back({{"id", grant.id},
                         {"message", grant.message},
                         {"items", Json{{"item", {{"g", grant.gems}, {"c", grant.coins},
                                                  {"m", grant.money}}}}.dump()},
                         {"status", shownApplied ? "applied" : "pending"}});
    }
    return items;
}

ScriptedReply SimulatedGameBackend::Sync(const NameValues& form) {
    User* user = Authenticate(form);
    if (!user) return Unauthorized();
    StoreGameData(*user, form);
    Json reply = Common(form);
    // A session that came with a token gets a fresh one; a sync by user_id and password gets none.
    if (FormValue(form, "Authorization")) reply["jwt"] = IssueToken(user->id);
    // Must come before user_money is read, so the balance in this reply already includes grants
    // credited by this request.
    reply["admin_grant_items"] = GrantsOf(*user, form);
    reply["user_money"] = user->money;
    reply["user_account_status"] = "active";
    // NameAndPlate sets name and plate_code together, so checking the name covers both.
    if (user->fields.contains("name"))
        reply["user"] = {{"name", user->fields["name"]}, {"plate_code", user->fields["plate_code"]}};
    if (onConfigReply) onConfigReply(reply);
    ads_.AddTo(reply);
    return Reply(reply);
}

std::string SimulatedGameBackend::NewCode(const std::string& contact) {
    // Gives five-digit codes that repeat from run to run: the first is 10000 + 7919 = 17919, the
    // second 25838. The counter is shared by all contacts.
    const std::string code = std::to_string(10000 + (++nextCode_ * 7919) % 90000);
    // A new request replaces the contact's earlier code, which then no longer works.
    codes_[contact] = code;
    if (onCodeSent) onCodeSent(contact, code);
    return code;
}

// Finds another account already linked to the contact, or null. The asking account is left out, so
// verifying its own contact again is no conflict.
SimulatedGameBackend::User* SimulatedGameBackend::OwnerOf(const std::string& key,
                                                          const std::string& contact,
                                                          int exceptId) {
    for (auto& [id, user] : users_)
        if (id != exceptId && user.fields.value(key, std::string()) == contact) return &user;
    return nullptr;
}

ScriptedReply SimulatedGameBackend::RequestCode(const NameValues& form, const std::string& field) {
    User* user = Authenticate(form);
    if (!user) return Refusal("Invalid credentials");
    const std::string contact = Field(form, field);
    // Keeps an empty contact out of codes_, so CheckCode cannot succeed when the contact field is
    // missing.
    if (contact.empty()) return Refusal("can not send code");
    NewCode(contact);
    return Reply(Common(form));
}

// A right code has two outcomes. If the contact belongs to another account, the reply offers that
// account for recovery and the asking one stays unlinked; otherwise the contact is linked to the
// asking account.
ScriptedReply SimulatedGameBackend::CheckCode(const NameValues& form, const std::string& field,
                                              const std::string& key,
                                              const std::string& linkedMessage) {
    User* user = Authenticate(form);
    if (!user) return Refusal("Invalid credentials");
    const std::string contact = Field(form, field);
    const auto code = codes_.find(contact);
    if (code == codes_.end() || code->second != Field(form, "user_verify_code"))
        return Refusal("Invalid code credentials");
    // A code works once. A wrong attempt returns above and leaves it in place for another try.
    codes_.erase(code);
    StoreGameData(*user, form);
    Json reply = Common(form);
    if (User* owner = OwnerOf(key, contact, user->id)) {
        // The code counter makes the pass change with each new code: owner 1001 after the first
        // code gets "recover-1001-1". It replaces any pass the owner had.
        owner->recoverPass = "recover-" + std::to_string(owner->id) + "-" + std::to_string(nextCode_);
        reply["message"] = "code is Verified";
        reply["new account user id"] = owner->id;
        reply["recover pass"] = owner->recoverPass;
        reply["game data"] = GameDataOf(*owner, false);
        reply["game data"]["switch_bari"] = 0;
        reply["game data"]["switch_savari"] = 0;
        return Reply(reply);
    }
    user->fields[key] = contact;
    reply["message"] = linkedMessage;
    return Reply(reply);
}

// Needs no login, since the device does not know the owner's password yet; the recovery pass
// stands in for it and the reply hands the password over.
ScriptedReply SimulatedGameBackend::ConfirmRecovery(const NameValues& form) {
    const auto found = users_.find(IntField(form, "user_id"));
    // The empty check matters: without it, an account with no recovery pending would match a form
    // that lacks user_recover_pas.
    if (found == users_.end() || found->second.recoverPass.empty() ||
        found->second.recoverPass != Field(form, "user_recover_pas"))
        return Refusal("recovery refused");
    User& user = found->second;
    // Spends the pass, so repeating the same request is refused.
    user.recoverPass.clear();
    Json reply{{"status", true}, {"message", "Recovery succes"}, {"server_time", clock_()}};
    reply["new user pass"] = user.password;
    reply["user email"] = user.fields.value("email", std::string());
    reply["user bazaar id"] = "";
    reply["user phone number"] = user.fields.value("phone", std::string());
    reply["user gender"] = user.fields.value("gender", std::string());
    // Stored as text but returned as a number, 0 when the account has no birthday.
    reply["user birthday"] = std::atoi(user.fields.value("birthday", std::string("0")).c_str());
    reply["user"] = {{"name", user.fields.value("name", std::string())},
                     {"plate_code", user.fields.value("plate_code", std::string())}};
    reply["game data"] = GameDataOf(user, true);
    return Reply(reply);
}

ScriptedReply SimulatedGameBackend::NameAndPlate(const NameValues& form) {
    User* user = Authenticate(form);
    if (!user) return Refusal("Invalid credentials");
    const std::string name = Field(form, "new_name");
    if (name.empty()) return Refusal("name is empty");
    user->fields["name"] = name;
    // Unlike the name, the plate may be empty, and a missing field clears the old one.
    user->fields["plate_code"] = Field(form, "new_plate_code");
    return Reply(Json{{"status", true},
                      {"user", {{"name", name}, {"plate_code", user->fields["plate_code"]}}}});
}

// --- Events, prizes, batches -------------------------------------------------------------------

ScriptedReply SimulatedGameBackend::Event(const std::string& action, const NameValues& form) {
    User* user = Authenticate(form);
    if (!user) return Unauthorized();
    Json reply{{"status", true}, {"server_time", clock_()}};
    const auto price = [&](std::string_view field) {
        // Any ticket type other than "normal_ticket" is charged the golden price.
        return Field(form, field) == "normal_ticket" ? kNormalTicketPrice : kGoldenTicketPrice;
    };
    if (action == "get_event_info") {
        reply["event_info"] = {{"event_id", kEventId},
                               {"title", "رقابت محلی"},
                               {"status", "active"},
                               {"normal_ticket_amount", kNormalTicketPrice},
                               {"golden_ticket_amount", kGoldenTicketPrice}};
    } else if (action == "buy_event_ticket") {
        const int cost = price("ticket_type");
        // A balance equal to the price is enough: 30 buys a golden ticket and leaves 0. A refused
        // purchase changes nothing.
        if (user->money < cost)
            return Reply(Json{{"status", false}, {"en", "ev367497145"}, {"message", "no money"}});
        user->money -= cost;
        reply["user_money"] = user->money;
    } else if (action == "start_event_session") {
        // The id and token use the same number, so the counter moves on only after both are
        // written: 1 with "session-1", then 2 with "session-2".
        reply["session"] = {{"session_id", nextSession_},
                            {"token", "session-" + std::to_string(nextSession_)},
                            {"event_id", Field(form, "event_id")}};
        ++nextSession_;
    } else if (action == "submit_event_session") {
        // Indexing creates a missing entry as 0, which the next test reads as no score yet.
        auto& best = leaderboard_[std::to_string(user->id)];
        const int score = IntField(form, "final_score");
        // Lower is better: after 5200, a 4800 replaces it and a later 5000 does not. The reply
        // still carries the score just submitted.
        if (best == 0 || score < best) best = score;
        reply["result"] = {{"final_score", score}};
    } else if (action == "get_event_leader_board") {
        Json rows = Json::array();
        // Rows follow the map's order, user ids as text, and are not sorted by score.
        for (const auto& [id, best] : leaderboard_)
            rows.push_back({{"user_id", std::stoi(id)}, {"best_score", best}});
        reply["leaderboard"] = rows;
    } else {
        return Refusal("unknown action", 400);
    }
    return Reply(reply);
}

ScriptedReply SimulatedGameBackend::RealPrize(const std::string& action, const NameValues& form) {
    if (!Authenticate(form)) return Unauthorized();
    // Prize codes share codes_ with the contacts; the prefix keeps them apart. The code belongs to
    // the reward, not the phone number, so LastCode finds it under "prize-7" for reward 7.
    const std::string key = "prize-" + Field(form, "reward_id");
    if (action == "request_real_reward_otp") {
        if (Field(form, "phone_number").empty()) return Refusal("شماره موبایل را وارد کنید");
        NewCode(key);
        return Reply(Json{{"status", true}});
    }
    const auto code = codes_.find(key);
    if (code == codes_.end() || code->second != Field(form, "otp_code"))
        return Refusal("کد وارد شده معتبر نیست");
    codes_.erase(code);
    return Reply(Json{{"status", true}});
}

ScriptedReply SimulatedGameBackend::Batch(const NameValues& form, std::vector<Json>& received) {
    if (!Authenticate(form)) return Unauthorized();
    // Parsing without exceptions turns missing or malformed text into a value that is not an
    // array, so the next check refuses it and nothing is stored.
    const Json events = Json::parse(Field(form, "events_json"), nullptr, false);
    if (!events.is_array()) return Refusal("events_json is not an array", 400);
    // Appends to what earlier batches left, keeping arrival order. An empty array is accepted with
    // a count of 0.
    for (const Json& event : events) received.push_back(event);
    return Reply(Json{{"status", true}, {"accepted", events.size()}});
}

// --- Set-up and inspection ---------------------------------------------------------------------

int SimulatedGameBackend::AddAccount(const std::string& email, const std::string& phone,
                                     int coins, int gems, int missionSwitches) {
    std::lock_guard lock(mutex_);
    User user;
    user.id = nextUserId_++;
    user.password = "pass-" + std::to_string(user.id);
    // Empty contacts are not stored, so such an account has no "email" or "phone" key in Account.
    if (!email.empty()) user.fields["email"] = email;
    if (!phone.empty()) user.fields["phone"] = phone;
    // Progress is kept as text, the form in which the game would have sent it, because GameDataOf
    // reads strings.
    user.game["coins"] = std::to_string(coins);
    user.game["gems"] = std::to_string(gems);
    user.game["switchs"] = std::to_string(missionSwitches);
    const int id = user.id;
    users_[id] = std::move(user);
    return id;
}

int SimulatedGameBackend::AddGrant(int userId, int gems, int coins, int money,
                                   const std::string& message) {
    std::lock_guard lock(mutex_);
    Grant grant{nextGrantId_++, message, gems, coins, money, false};
    // The user id must exist; at() throws std::out_of_range otherwise.
    users_.at(userId).grants.push_back(grant);
    return grant.id;
}

void SimulatedGameBackend::SetGrantsLag(bool lagging) {
    std::lock_guard lock(mutex_);
    grantsLag_ = lagging;
}

// Gives only a code still waiting to be used: after a successful check it is erased and this
// returns nothing.
std::optional<std::string> SimulatedGameBackend::LastCode(const std::string& contact) const {
    std::lock_guard lock(mutex_);
    const auto found = codes_.find(contact);
    if (found == codes_.end()) return std::nullopt;
    return found->second;
}

std::vector<Json> SimulatedGameBackend::HistoryReceived() const {
    std::lock_guard lock(mutex_);
    return history_;
}

std::vector<Json> SimulatedGameBackend::AdEventsReceived() const {
    std::lock_guard lock(mutex_);
    return adEvents_;
}

Json SimulatedGameBackend::Account(int userId) const {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(userId);
    // An unknown id gives a JSON null rather than an empty object.
    if (found == users_.end()) return Json();
    Json account = found->second.fields;
    // Progress is merged over the personal fields. Its values stay text ("coins" is "120"), while
    // money below is a number.
    account.update(found->second.game);
    account["money"] = found->second.money;
    return account;
}

}  // namespace test_support
