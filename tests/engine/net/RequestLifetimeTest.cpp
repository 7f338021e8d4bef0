// When a request's callback runs: once after a cancel, never for a destroyed owner or after the
// client has ended, and a failing callback does not stop the others.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Component.h"
#include "tests/engine/net/NetTestFixture.h"

namespace {

using engine::net::HttpOutcome;
using engine::net::HttpRequest;
using net_tests::NetTest;
using test_support::ReceivedRequest;
using test_support::ScriptedReply;

/// A component that counts the replies it received into its own memory.
class ReplyCounter : public engine::Component {
public:
    int replies = 0;
};

// Adds two routes to the fixture's backend. "/slow" holds its reply for 0.3 seconds, which leaves
// time to cancel, destroy or stop after the request has arrived but before it is answered. "/fast"
// sends a default reply without a delay.
class RequestLifetimeTest : public NetTest {
protected:
    RequestLifetimeTest() {
        backend_.Route("/slow", [](const ReceivedRequest&) {
            ScriptedReply reply;
            reply.body = "late";
            reply.delaySeconds = 0.3;
            return reply;
        });
        backend_.Route("/fast", [](const ReceivedRequest&) { return ScriptedReply{}; });
    }
};

TEST_F(RequestLifetimeTest, CancelledRequestReportsCancelledOnce) {
    const auto delivery = Start(HttpRequest::Get(backend_.Url("/slow")));
    const engine::net::RequestId id = delivery->id;
    // Waits until the server has the request, so that Cancel meets one in flight and not one still
    // waiting to be sent.
    ASSERT_TRUE(WaitForRequests(backend_, 1));

    EXPECT_TRUE(client().Cancel(id));
    // The first Cancel already settled this id, so a second one finds nothing to cancel, even
    // though the callback has not run yet.
    EXPECT_FALSE(client().Cancel(id));
    EXPECT_EQ(delivery->calls, 0);  // not from inside Cancel
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return delivery->calls > 0; }));
    EXPECT_EQ(delivery->result.outcome, HttpOutcome::Cancelled);
    EXPECT_FALSE(client().IsPending(id));

    // Past the moment the server answers: still one call.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The 400 ms sleep outlasts the 300 ms reply delay, and a late reply would be delivered in
    // these frames as a second call.
    engine().AdvanceFrames(5);
    EXPECT_EQ(delivery->calls, 1);
}

TEST_F(RequestLifetimeTest, DestroyedOwnerNeverHearsBack) {
    engine::GameObject& object = engine().CreateObject("listener");
    auto* counter = &object.AddComponent<ReplyCounter>();
    // Shared with the callback, so the flag can be written and read even after the component is
    // gone. The callback sets it before touching counter, which would be a dangling pointer by
    // then.
    auto heard = std::make_shared<bool>(false);
    client().Send(
        HttpRequest::Get(backend_.Url("/slow")),
        [counter, heard](const engine::net::HttpResult&) {
            *heard = true;
            ++counter->replies;
        },
        counter);
    ASSERT_TRUE(WaitForRequests(backend_, 1));

    engine().DestroyImmediate(object);
    engine().AdvanceFrames(1);  // frees the component's memory
    // The request must also leave the pending list, not just stay silent.
    ASSERT_TRUE(
        test_support::RunFramesUntil(engine(), [&] { return client().PendingCount() == 0; }));

    // Past the moment the server answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    engine().AdvanceFrames(5);
    EXPECT_FALSE(*heard);
}

TEST_F(RequestLifetimeTest, EndingTheEngineDropsPendingRequests) {
    const auto delivery = Start(HttpRequest::Get(backend_.Url("/slow")));
    ASSERT_TRUE(WaitForRequests(backend_, 1));

    // Ends the engine with the request in flight. It is dropped without a callback, unlike a
    // cancelled one, which reports Cancelled. The shared Delivery remains readable afterwards.
    Stop();

    EXPECT_EQ(delivery->calls, 0);
}

TEST_F(RequestLifetimeTest, AFailingCallbackIsContainedAndTheNextOneStillRuns) {
    client().Send(HttpRequest::Get(backend_.Url("/fast")),
                  [](const engine::net::HttpResult&) { throw std::runtime_error("boom"); });
    const auto delivery = Start(HttpRequest::Get(backend_.Url("/fast")));

    // Waits on the client's count because the throwing callback has no Delivery to watch; zero
    // means both requests are finished.
    ASSERT_TRUE(
        test_support::RunFramesUntil(engine(), [&] { return client().PendingCount() == 0; }));

    EXPECT_EQ(delivery->calls, 1);
    EXPECT_EQ(delivery->result.outcome, HttpOutcome::Ok);
    // The exception does not reach the frame loop; it ends up in the log with its message.
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "boom"));
}

TEST(HttpFacadeTest, CurrentIsTheInstalledClient) {
    test_support::TempDir folder;
    // The folder is declared first so that it outlives the engine using it.
    engine::Engine engine(engine::EngineOptions{folder.path()});
    EXPECT_THROW(engine::net::Http::Current(), std::logic_error);

    engine::net::HttpClient& client = engine::net::Http::Install(engine);

    EXPECT_EQ(&engine::net::Http::Current(), &client);
    // A second Install on the same engine returns the existing client, so references handed out
    // earlier stay valid.
    EXPECT_EQ(&engine::net::Http::Install(engine), &client);
}

}  // namespace
