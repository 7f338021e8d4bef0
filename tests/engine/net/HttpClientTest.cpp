// The HTTP client against the local backend: form posts, downloads, the outcome of every kind of
// failure, redirects, and the trust and protocol rules.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/net/PlainHttpRule.h"
#include "tests/engine/net/NetTestFixture.h"

namespace {

using engine::Settings;
using engine::net::FormFields;
using engine::net::HttpOutcome;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using net_tests::NetTest;
using test_support::LocalTestBackend;
using test_support::ReceivedRequest;
using test_support::ScriptedReply;
using ::testing::HasSubstr;
using ::testing::Not;

// The NetTest cases script routes on loopback servers, send a request through SendAndWait, then
// compare the HttpResult with what the server recorded. Looking at both sides tells a request that
// was stopped early from one that was answered. Routes and settings must be in place before the
// send, and the fixture clears the process-wide settings afterwards. This password goes into
// posted forms so that log lines and error texts can be searched for it.
constexpr const char* kSecret = "s3cret-p4ss";

/// A loopback port bound but not listening, so a connection to it is refused at once.
class RefusingPort {
public:
    // The address leaves sin_port at 0, which asks the kernel for a free port. getsockname then
    // writes the chosen port back into the same struct, and ntohs turns it into host order for
    // Url.
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // The socket stays open until here, which keeps the port taken: no other process can start
    // listening on it while a test counts on the refusal.
    ~RefusingPort() { ::close(socket_); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_;
    int port_ = 0;
};

ScriptedReply Reply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

TEST_F(NetTest, FormPostArrivesInOrderEscapedAndWithoutExpect) {
    backend_.Route("/v2/index.php", [](const ReceivedRequest&) { return Reply(200, "done"); });
    // Long enough that libcurl would otherwise ask for "100 Continue".
    const FormFields::Field fields[] = {{"request_name", "login"},
                                        {"name", "سلام دنیا"},
                                        {"note", "a&b=c+d"},
                                        {"padding", std::string(2000, 'x')},
                                        {"password", kSecret}};
    FormFields form;
    for (const auto& [name, value] : fields) form.Add(name, value);

    const HttpResult result =
        SendAndWait(HttpRequest::PostForm(backend_.Url("/v2/index.php"), form));

    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "done");
    EXPECT_TRUE(result.error.empty());
    // ASSERT rather than EXPECT, because the lines below index requests[0] and must not run on an
    // empty list.
    const auto requests = backend_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The body is compared twice: the raw bytes with Encode, then the decoded pairs with the
    // original fields. The second check would catch a mistake in Encode that the first, using
    // Encode itself, cannot see.
    EXPECT_EQ(requests[0].body, form.Encode());
    EXPECT_EQ(requests[0].form, test_support::NameValues(std::begin(fields), std::end(fields)));
    // A missing header becomes an empty string here, so it fails the match instead of reading an
    // empty optional.
    EXPECT_THAT(requests[0].Header("Content-Type").value_or(""),
                HasSubstr("application/x-www-form-urlencoded"));
    EXPECT_FALSE(requests[0].Header("Expect").has_value());
    for (const auto& line : log_.lines()) EXPECT_THAT(line.message, Not(HasSubstr(kSecret)));
}

TEST_F(NetTest, GetDownloadsTheExactBytes) {
    std::string payload = "فایل\0binary\r\n";
    payload += std::string(50000, 'z');
    // The handler reads payload by reference, which works because payload lives to the end of the
    // test and the route is asked for only once.
    backend_.Route("/file.bin", [&](const ReceivedRequest&) { return Reply(200, payload); });

    const HttpResult result = SendAndWait(HttpRequest::Get(backend_.Url("/file.bin")));

    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, payload);
    EXPECT_EQ(result.BodyLength(), payload.size());
    ASSERT_EQ(backend_.Requests().size(), 1u);
    EXPECT_EQ(backend_.Requests()[0].method, "GET");
}

TEST_F(NetTest, ReportsTheServersReplyOrWhyThereWasNone) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        double timeoutSeconds;
        std::size_t maxResponseBytes;
        HttpOutcome outcome;
        int status;
        std::string body;
    };
    // Twice the 1000-byte limit used by the table, so both oversized replies exceed it clearly.
    const std::string big(2000, 'b');
    ScriptedReply slow = Reply(200, "late");
    // Longer than the 1 second time-out of its case, so the client gives up first and the status
    // stays 0.
    slow.delaySeconds = 3;
    ScriptedReply chunked = Reply(200, big);
    // A chunked reply carries no total length up front, so the client can notice the excess only
    // by counting bytes as they arrive.
    chunked.chunked = true;
    // The limit is inclusive: 1000 bytes pass, 2000 do not. An oversized reply keeps its status of
    // 200, since the headers did arrive, but its body is dropped. A 500 is still Ok, because that
    // outcome means a reply came back, not that the server was content.
    const std::vector<Case> cases = {
        {"server error keeps its body", Reply(500, "broken"), 5, 1000, HttpOutcome::Ok, 500,
         "broken"},
        {"empty body", Reply(200, ""), 5, 1000, HttpOutcome::Ok, 200, ""},
        {"time-out", slow, 1, 1000, HttpOutcome::TimedOut, 0, ""},
        {"body at the limit", Reply(200, big.substr(0, 1000)), 5, 1000, HttpOutcome::Ok, 200,
         big.substr(0, 1000)},
        {"announced body over the limit", Reply(200, big), 5, 1000, HttpOutcome::TooLarge, 200, ""},
        {"chunked body over the limit", chunked, 5, 1000, HttpOutcome::TooLarge, 200, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A path per case, "/case0", "/case1" and so on, keeps the handlers apart. Each handler
        // refers to its element of cases, so the vector must not change while the loop runs.
        const std::string path = "/case" + std::to_string(i);
        backend_.Route(path, [&](const ReceivedRequest&) { return c.reply; });
        HttpRequest request = HttpRequest::Get(backend_.Url(path));
        request.timeoutSeconds = c.timeoutSeconds;
        request.maxResponseBytes = c.maxResponseBytes;

        const HttpResult result = SendAndWait(request);

        EXPECT_EQ(result.outcome, c.outcome) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        // An error text is present exactly when the outcome is not Ok, so the 500 reply has none.
        EXPECT_EQ(result.error.empty(), c.outcome == HttpOutcome::Ok);
    }
}

TEST_F(NetTest, FailedPostsReportTheirKindWithoutReachingAnUntrustedServer) {
    // The client has been told to trust the fixture's CA but not this one, so the handshake with
    // the server below has to fail. It is declared first and therefore outlives that server.
    const test_support::TestCertificates otherAuthority("Untrusted Test CA");
    LocalTestBackend untrusted(otherAuthority);
    LocalTestBackend plain(LocalTestBackend::PlainHttp{});
    const RefusingPort refusing;
    struct Case {
        const char* name;
        std::string url;
        // Null where no test server stands behind the URL, which skips the check for received
        // requests.
        const LocalTestBackend* server;
        HttpOutcome outcome;
    };
    // Each row stops at a different stage: connecting, the TLS handshake, the protocol rule, and
    // reading the URL, whose port is above the maximum of 65535.
    const std::vector<Case> cases = {
        {"refused connection", refusing.Url(), nullptr, HttpOutcome::ConnectionFailed},
        {"certificate from an untrusted CA", untrusted.Url("/"), &untrusted,
         HttpOutcome::TlsFailed},
        {"plain http not allowed", plain.Url("/"), &plain, HttpOutcome::ProtocolNotAllowed},
        {"malformed URL", "https://127.0.0.1:99999999/", nullptr, HttpOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult result =
            SendAndWait(HttpRequest::PostForm(c.url, FormFields().Add("password", kSecret)));

        EXPECT_EQ(result.outcome, c.outcome) << result.error;
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.error.empty());
        EXPECT_THAT(result.error, Not(HasSubstr(kSecret)));
        if (c.server) {
            // No recorded request means the password in the form was not delivered either.
            EXPECT_TRUE(c.server->Requests().empty());
        }
    }
}

TEST_F(NetTest, PlainHttpWhenAllowedReachesOnlyLoopbackHosts) {
    LocalTestBackend plain(LocalTestBackend::PlainHttp{});
    plain.Route("/", [](const ReceivedRequest&) { return Reply(200, "plain"); });
    ScriptedReply away = Reply(302, "");
    // A documentation-only address: refused before any connection is opened to it.
    away.headers = {{"Location", "http://192.0.2.1/file"}};
    backend_.Route("/away", [away](const ReceivedRequest&) { return away; });
    ScriptedReply home = Reply(302, "");
    // A redirect from https down to http on loopback, which is accepted only because
    // net.allow_http is set below.
    home.headers = {{"Location", plain.Url("/")}};
    backend_.Route("/home", [home](const ReceivedRequest&) { return home; });
    Settings::Current().Set("net.allow_http", true);

    const std::string localhost = "http://localhost:" + std::to_string(plain.port()) + "/";
    // Covers a numeric host, a host name, and a loopback address reached through a redirect.
    const std::vector<std::string> allowed = {plain.Url("/"), localhost, backend_.Url("/home")};
    for (const std::string& url : allowed) {
        SCOPED_TRACE(url);
        const HttpResult result = SendAndWait(HttpRequest::Get(url));
        EXPECT_EQ(result.outcome, HttpOutcome::Ok) << result.error;
        EXPECT_EQ(result.body, "plain");
    }
    // Covers a plain address, an upper-case scheme with a port, a URL without a scheme, which is
    // treated as http, and a name that merely begins like a loopback address. The last one starts
    // at a permitted https URL, so redirect targets have to pass the rule too.
    const std::vector<std::string> refused = {"http://192.0.2.1/", "HTTP://192.0.2.1:8080/x",
                                              "192.0.2.1/x", "http://127.0.0.1.example/",
                                              backend_.Url("/away")};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        const HttpResult result = SendAndWait(HttpRequest::Get(url));
        EXPECT_EQ(result.outcome, HttpOutcome::ProtocolNotAllowed);
        // The text shows that the loopback rule refused the URL; the outcome alone would be the
        // same with plain http switched off.
        EXPECT_THAT(result.error, HasSubstr("plain http is allowed only to this machine"));
    }
}

TEST(PlainHttpRuleTest, LoopbackHostsAreTheLoopbackNetAndNames) {
    // The whole 127.x.x.x range counts, names are compared without regard to case, and IPv6
    // loopback is accepted in short and full form.
    for (const char* host : {"127.0.0.1", "127.255.3.9", "localhost", "LocalHost", "[::1]",
                             "[0:0:0:0:0:0:0:1]"})
        EXPECT_TRUE(engine::net::IsLoopbackHost(host)) << host;
    for (const char* host : {"128.0.0.1", "0.0.0.0", "10.0.0.1", "localhost.example", "[::2]",
                             "::1", "127.0.0.1.example", ""})
        EXPECT_FALSE(engine::net::IsLoopbackHost(host)) << host;
}

TEST_F(NetTest, AnUnreadableExtraCaFileFailsTheRequestClearly) {
    // Replaces the path the fixture stored. The client is already installed by now, so the setting
    // has to be read after installation for this to have an effect.
    Settings::Current().Set("net.extra_ca_file", (dataDir_.path() / "missing.pem").string());

    const HttpResult result = SendAndWait(HttpRequest::Get(backend_.Url("/")));

    EXPECT_EQ(result.outcome, HttpOutcome::TlsFailed);
    EXPECT_THAT(result.error, HasSubstr("missing.pem"));
    EXPECT_TRUE(backend_.Requests().empty());
}

TEST_F(NetTest, GetFollowsRedirectsWithinTheLimitAndOnlyToHttps) {
    LocalTestBackend plain(LocalTestBackend::PlainHttp{});
    // Builds a handler that owns its reply by value, so it stays usable after this lambda's locals
    // are gone.
    const auto redirect = [](std::string location) {
        ScriptedReply reply = Reply(302, "");
        reply.headers = {{"Location", std::move(location)}};
        return [reply](const ReceivedRequest&) { return reply; };
    };
    backend_.Route("/file", [](const ReceivedRequest&) { return Reply(200, "content"); });
    backend_.Route("/moved", redirect("/file"));
    backend_.Route("/loop", redirect("/loop"));
    // The target is on loopback, but net.allow_http is not set in this test, so the redirect is
    // refused.
    backend_.Route("/to-http", redirect(plain.Url("/file")));
    backend_.Route("/to-ftp", redirect("ftp://127.0.0.1/file"));

    HttpResult result = SendAndWait(HttpRequest::Get(backend_.Url("/moved")));
    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "content");

    HttpRequest loop = HttpRequest::Get(backend_.Url("/loop"));
    // The route points at itself and would never end; the request gives up once following it again
    // would exceed 3 redirects.
    loop.maxRedirects = 3;
    EXPECT_EQ(SendAndWait(loop).outcome, HttpOutcome::TooManyRedirects);
    EXPECT_EQ(SendAndWait(HttpRequest::Get(backend_.Url("/to-http"))).outcome,
              HttpOutcome::ProtocolNotAllowed);
    EXPECT_EQ(SendAndWait(HttpRequest::Get(backend_.Url("/to-ftp"))).outcome,
              HttpOutcome::ProtocolNotAllowed);
    // Refused redirects are stopped before a request goes out, not after the plain server has
    // answered.
    EXPECT_TRUE(plain.Requests().empty());

    // A post is never re-sent elsewhere: the redirect comes back as it is.
    result = SendAndWait(HttpRequest::PostForm(backend_.Url("/moved"), FormFields().Add("a", "1")));
    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(result.status, 302);
    // The last recorded path is still "/moved"; following the redirect would have added "/file"
    // after it.
    EXPECT_EQ(backend_.Requests().back().path, "/moved");
}

}  // namespace
