// The player history: how the game's economy events are classified, the records as uploaded,
// and the reporter's queue, batches, retries and restarts against the local backend.
#include <gmock/gmock.h>

#include "backend/PlayerHistoryLog.h"
#include "backend/PlayerHistoryReporter.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/storage/Preferences.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using backend_tests::TokenExpiringAt;
using nlohmann::ordered_json;
using PlayerHistory::Domain::PlayerHistoryCategory;
using PlayerHistory::Domain::PlayerHistoryDirection;
using PlayerHistory::Domain::PlayerHistoryRecord;
using PlayerHistory::Domain::PlayerHistoryType;
using PlayerHistory::Infrastructure::PlayerHistoryReporter;
using test_support::FormValue;
using test_support::JsonReply;

// The fixture starts each test from a booted, signed-in game. Recording calls made through
// History() end up in the reporter's Queue(), and Batches() reads back from the fake server what
// was uploaded. The queue, the engine's clock and the scripted replies are shared by the helpers,
// so their order matters: script the answers and set the reachability before the frames that send
// a batch, then advance the clock to the moment under test.
class PlayerHistoryTest : public BackendTest {
protected:
    PlayerHistoryTest() { SignedIn(); }

    // Boot() comes first because it supplies the account that is filled in here. The token
    // outlives the few minutes by which the tests move the clock. The stored-queue test calls this
    // again after Restart(), since booting is what makes the reporter load its saved records.
    void SignedIn() {
        AccountManager& account = Boot();
        account.userAccount.userID = 77;
        account.userAccount.password = "pw-77";
        account.userAccount.jwt = TokenExpiringAt(kNow + 3600);
    }
    static PlayerHistoryLog& History() { return *PlayerHistoryLog::Instance; }
    // This refers to the live queue, which shrinks when a batch is settled. Copy whatever must
    // outlast an upload or a restart, as the restart test does with firstId.
    static const std::vector<PlayerHistoryRecord>& Queue() {
        return PlayerHistoryReporter::Instance().Queue();
    }
    // Swaps in a fixed answer for the whole engine. Tests go offline before recording so that the
    // records pile up instead of leaving at the fiftieth.
    static void Online(bool online) {
        engine::platform::Services::SetReachability(
            std::make_unique<engine::platform::FixedNetworkReachability>(online));
    }
    // Each record's balance before equals its index within this call, so a test can tell which
    // record it is looking at. The numbering begins at 0 again on the next call.
    void Coins(int count) {
        for (int i = 0; i < count; ++i)
            History().CurrencyChange("coins", 1, false, i, i + 1, "Road", "pickup");
    }
    /// The sizes of the history batches the server received.
    std::vector<std::size_t> Batches() const {
        std::vector<std::size_t> sizes;
        // The upload carries its records as one JSON array inside a form field, so the array's
        // size is the batch size. Refused attempts count too: a batch answered with 429 and then
        // accepted shows up as 50, 50.
        for (const auto& form : fake_.FormsOf("player_history_event"))
            sizes.push_back(ordered_json::parse(*FormValue(form, "events_json")).size());
        return sizes;
    }
    // Replies are used in order, and the last one keeps answering: the 201-record test scripts a
    // single acceptance and drains four batches with it.
    void AnswerHistory(std::vector<test_support::ScriptedReply> replies) {
        fake_.Script("player_history_event", std::move(replies));
    }
    static test_support::ScriptedReply Accepted() { return JsonReply({{"status", true}}); }
};

// The table fixes three rules. Currency names match in any case, singular or plural. The source's
// meaning depends on the direction: "Shop" is a purchase when coins come in, but plain economy
// when gems go out. Zero or negative amounts and unknown or empty currencies leave no record.
TEST_F(PlayerHistoryTest, CurrencyMovesAreClassifiedByCurrencyDirectionAndSource) {
    struct Case {
        const char* currency;
        int amount;
        bool isSink;
        const char* source;
        std::optional<PlayerHistoryType> type;  // none: nothing is recorded
        PlayerHistoryCategory category = PlayerHistoryCategory::Economy;
    } const cases[] = {
        {"Coin", 10, false, "Shop", PlayerHistoryType::CoinSource, PlayerHistoryCategory::Purchase},
        {"gem", 5, true, "Admin", PlayerHistoryType::GemSink, PlayerHistoryCategory::Admin},
        {"GEMS", 5, true, "Shop", PlayerHistoryType::GemSink, PlayerHistoryCategory::Economy},
        {"coins", 3, false, "EndGameX2", PlayerHistoryType::CoinSource,
         PlayerHistoryCategory::Reward},
        {"money", 2, false, "AdminReward", PlayerHistoryType::MoneySource,
         PlayerHistoryCategory::Reward},  // the reward test comes first
        {"money", 2, false, "InAppPurchase", PlayerHistoryType::MoneySource,
         PlayerHistoryCategory::Purchase},
        {"coins", 2, false, "GrantFromServer", PlayerHistoryType::CoinSource,
         PlayerHistoryCategory::Admin},
        {"coins", 2, false, "", PlayerHistoryType::CoinSource, PlayerHistoryCategory::Economy},
        {"coins", 0, false, "Shop", std::nullopt},
        {"coins", -4, true, "Shop", std::nullopt},
        {"diamonds", 4, false, "Shop", std::nullopt},
        {"", 4, false, "Shop", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.source);
        // The cases share one growing queue, so each is measured against the size just before it.
        // Only eight of them record anything, well short of the fifty that would start an upload.
        const std::size_t before = Queue().size();
        History().CurrencyChange(c.currency, c.amount, c.isSink, 50, 60, c.source, "item-7");
        if (!c.type) {
            EXPECT_EQ(Queue().size(), before);
            continue;
        }
        // Stops the test here if nothing was added, because back() would then show the previous
        // case's record or read an empty queue.
        ASSERT_EQ(Queue().size(), before + 1);
        const PlayerHistoryRecord& record = Queue().back();
        EXPECT_EQ(record.Type(), *c.type);
        EXPECT_EQ(record.Category(), c.category);
        // The amount stays positive for sinks as well; the direction alone says which way the
        // money went.
        EXPECT_EQ(record.Direction(),
                  c.isSink ? PlayerHistoryDirection::Sink : PlayerHistoryDirection::Source);
        EXPECT_EQ(record.Amount(), c.amount);
        EXPECT_EQ(record.Reason(), "item-7");
    }
}

TEST_F(PlayerHistoryTest, ABalanceChangeRecordsItsDifferenceAndEqualBalancesNothing) {
    // A fall from 100 to 40 becomes a sink of 60, with both balances kept as given. The equal pair
    // on the next line must add nothing, which is why the size is 1.
    History().BalanceDelta("money", 100, 40, "Sync", "user_money");
    History().BalanceDelta("coins", 70, 70, "Sync", "user_money");
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].Type(), PlayerHistoryType::MoneySink);
    EXPECT_EQ(Queue()[0].Amount(), 60);
    EXPECT_EQ(Queue()[0].BalanceBefore(), 100);
    EXPECT_EQ(Queue()[0].BalanceAfter(), 40);
}

TEST_F(PlayerHistoryTest, RecordsGoUpInTheirWireFormKeysInOrderAndOptionalOnesLeftOut) {
    // An amount of 0 leaves out both "amount" and "direction", while the two equal balances are
    // still sent. The reason "car_7" is built from the car's id, and "Coins" goes up in lower
    // case.
    History().CarBought(7, "Coins", 0, 900, 900, "BuyCar", std::nullopt);
    // Part and level are used twice: joined as the reason "Motor_L3" and separately in the meta
    // object.
    History().CarUpgraded(7, "Motor", 3, "coins", 250, 900, 650, "UpgradeCar", std::nullopt);
    // Meta text that does not parse as JSON is wrapped as {"value": ...} rather than lost, so the
    // record stays valid.
    History().ContentUnlocked("driver", "2", "Drivers", "BuyDriver2", "not json", "gems", 40, 90,
                              50);
    History().TicketBuy("ev-1", "SingleTicket", 10, 30, 20, "Event");
    // A record with nearly everything unset: category and type fall back to "other", and the empty
    // fields are left out. Valid meta JSON passes through as it is, here an array, and the
    // 40-character id is cut to 36.
    PlayerHistory::Domain::PlayerHistoryFields fields;
    fields.metaJson = "[1,2]";
    fields.eventId = std::string(40, 'a');
    fields.timestampUnix = 5;
    History().Report(PlayerHistoryRecord(fields));
    ASSERT_EQ(Queue().size(), 5u);
    // The generated id differs for each record, so only its length is checked before it is removed
    // from this copy. ordered_json keeps the insertion order, which lets the text comparison prove
    // the order of the keys as well.
    const auto json = [&](std::size_t i) {
        ordered_json record = Queue()[i].ToJson();
        EXPECT_EQ(record["event_id"].get<std::string>().size(), 32u);
        record.erase("event_id");
        return record.dump();
    };
    EXPECT_EQ(json(0),
              R"({"schema_version":1,"category":"purchase","type":"car_buy","ts":1700000000,)"
              R"("entity_type":"car","entity_id":"7","currency":"coins","balance_before":900,)"
              R"("balance_after":900,"source":"BuyCar","reason":"car_7","meta":{}})");
    EXPECT_EQ(json(1),
              R"({"schema_version":1,"category":"progression","type":"car_upgrade",)"
              R"("ts":1700000000,"entity_type":"car","entity_id":"7","currency":"coins",)"
              R"("amount":250,"direction":"sink","balance_before":900,"balance_after":650,)"
              R"("source":"UpgradeCar","reason":"Motor_L3",)"
              R"("meta":{"upgrade_type":"Motor","level":3}})");
    EXPECT_EQ(json(2),
              R"({"schema_version":1,"category":"unlock","type":"content_unlock",)"
              R"("ts":1700000000,"entity_type":"driver","entity_id":"2","currency":"gems",)"
              R"("amount":40,"direction":"sink","balance_before":90,"balance_after":50,)"
              R"("source":"Drivers","reason":"BuyDriver2","meta":{"value":"not json"}})");
    EXPECT_EQ(json(3),
              R"({"schema_version":1,"category":"purchase","type":"ticket_buy",)"
              R"("ts":1700000000,"entity_type":"event","entity_id":"ev-1","currency":"money",)"
              R"("amount":10,"direction":"sink","balance_before":30,"balance_after":20,)"
              R"("source":"Event","reason":"SingleTicket","meta":{}})");
    EXPECT_EQ(Queue()[4].ToJson().dump(),
              R"({"event_id":")" + std::string(36, 'a') +
                  R"(","schema_version":1,"category":"other","type":"other","ts":5,"meta":[1,2]})");
}

TEST_F(PlayerHistoryTest, TheFiftiethRecordUploadsAtOnceAndEarlierOnesWaitForTheFirstsMinute) {
    AnswerHistory({Accepted()});
    Coins(1);
    // The first record is due at 60 s. The 48 added at 30 s must not push that back, and at 59 s
    // nothing has gone yet; the fiftieth record then sends the batch without waiting for the
    // minute to end.
    engine().Advance(30.0);
    Coins(48);  // 49 queued: the upload stays due 60 s after the first record
    engine().Advance(29.0);
    EXPECT_TRUE(Batches().empty());
    Coins(1);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_THAT(Batches(), ::testing::ElementsAre(50u));

    // The emptied queue starts a new minute with its next record: still one batch after 59 s, the
    // second once 61 s have passed.
    Coins(3);
    engine().Advance(59.0);
    EXPECT_EQ(Batches().size(), 1u);
    engine().Advance(2.0);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_THAT(Batches(), ::testing::ElementsAre(50u, 3u));
}

TEST_F(PlayerHistoryTest, ALongQueueDrainsBatchAfterBatchAndAFull201stRecordPushesOutTheOldest) {
    Online(false);
    Coins(201);
    ASSERT_EQ(Queue().size(), 200u);
    EXPECT_EQ(Queue().front().BalanceBefore(), 1);  // record 0 went
    Online(true);
    AnswerHistory({Accepted()});
    // One call is enough for all 200 records: each accepted batch has to lead to the next, or the
    // queue would stop at 150.
    History().Flush();
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_THAT(Batches(), ::testing::ElementsAre(50u, 50u, 50u, 50u));
    // Every record went up once, oldest first.
    EXPECT_EQ(ordered_json::parse(*FormValue(fake_.FormsOf("player_history_event")[0],
                                             "events_json"))[0]["balance_before"],
              1);
}

TEST_F(PlayerHistoryTest, RefusalsBackOffDropOrRetryAsTheServerAsks) {
    // 429: nothing goes for a minute, a forced upload included; then the batch goes again.
    AnswerHistory({JsonReply({{"status", false}}, 429), Accepted()});
    Coins(50);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Batches().size() == 1; }));
    // The batch count rises when the server receives the request, before the game has handled the
    // answer. These frames let the 429 arrive, so that the forced upload meets the waiting time.
    engine().AdvanceFrames(3);
    History().Flush();
    engine().Advance(58.0);
    EXPECT_EQ(Batches().size(), 1u);
    engine().Advance(3.0);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_THAT(Batches(), ::testing::ElementsAre(50u, 50u));

    // 400: the batch is dropped for good; 500: it stays and goes again 30 s later.
    AnswerHistory({JsonReply({{"status", false}}, 400)});
    Coins(50);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    AnswerHistory({JsonReply({{"status", false}}, 500), Accepted()});
    Coins(50);
    // Four batches by now: two from the 429 round, the one dropped after 400, and the first try of
    // this one.
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Batches().size() == 4; }));
    engine().AdvanceFrames(3);
    EXPECT_EQ(Queue().size(), 50u);
    engine().Advance(31.0);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_EQ(Batches().size(), 5u);
}

TEST_F(PlayerHistoryTest, TheQueueSurvivesARestartAndGoesUpOnceWithTheFirstSync) {
    auto& server = fake_.Simulate([] { return kNow; });
    // After the restart the game signs in as this account, known to the simulated server, instead
    // of the constructor's user.
    const int id = server.AddAccount("", "", 0, 0, 0);
    Online(false);
    Coins(3);
    const std::string firstId = Queue()[0].EventId();

    Restart();
    Online(true);
    Boot();
    account_->userAccount.userID = id;
    account_->userAccount.password = "pass-" + std::to_string(id);
    ASSERT_EQ(Queue().size(), 3u);
    EXPECT_EQ(Queue()[0].EventId(), firstId);
    // Applying the sync reply asks for the upload.
    WaitFor(Send());
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    // Two more minutes give a repeated upload time to happen; the server must still hold exactly
    // three records.
    engine().Advance(120.0);
    const auto received = server.HistoryReceived();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0]["event_id"], firstId);
    // The saved copy has to be emptied too, or the next start would load and send the same records
    // again.
    EXPECT_EQ(engine().preferences().GetString(PlayerHistoryReporter::PrefsKey), "[]");
}

TEST_F(PlayerHistoryTest, AStoredQueueKeepsWhatItCanReadAndSkipsUnknownKinds) {
    Restart();
    // The text is stored after Restart() and before booting, so it is what the reporter loads.
    // Record b is skipped for its unknown category and c after it still loads. From d on, whose
    // amount is text, nothing is kept, not even the well-formed e.
    engine().preferences().SetString(
        PlayerHistoryReporter::PrefsKey,
        R"([{"event_id":"a","category":"economy","type":"coin_source","ts":9,"amount":4},)"
        R"({"event_id":"b","category":"lottery","type":"coin_source","ts":9},)"
        R"({"event_id":"c","category":"reward","type":"gem_source"},)"
        R"({"event_id":"d","category":"reward","type":"gem_source","amount":"x"},)"
        R"({"event_id":"e","category":"reward","type":"gem_source"}])");
    SignedIn();
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[0].EventId(), "a");
    EXPECT_EQ(Queue()[0].Amount(), 4);
    EXPECT_EQ(Queue()[1].EventId(), "c");
    EXPECT_EQ(Queue()[1].TimestampUnix(), kNow);  // no "ts": the time of loading
}

}  // namespace
