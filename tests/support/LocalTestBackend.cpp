// The local test backend over cpp-httplib (with OpenSSL), one listening thread on 127.0.0.1.
#include "tests/support/LocalTestBackend.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace test_support {
namespace {

// The four-iterator form of std::equal makes texts of different length unequal. The casts matter
// because std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which FormUnescape uses to recognise
// a malformed escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Turns '+' into a space and "%41" into 4 * 16 + 1 = 65, the letter A. An escape that is cut short
// or has a wrong digit, such as "%4" or "%zz", stays in the text as it is.
std::string FormUnescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits; the loop's own increment skips the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Cuts the body at each '&' and each pair at its first '='. For "a=1&b" the first round finds end
// 3 and equals 1 and removes four characters; the second finds neither mark, so both positions
// fall back to the length and give "b" an empty value. A trailing '&' adds no field, but "a&&b"
// yields one with an empty name between the others.
NameValues DecodeForm(std::string_view body) {
    NameValues fields;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        const std::size_t equals = std::min(pair.find('='), pair.size());
        // Unescaping comes after the split, so an encoded "%26" or "%3D" inside a value does not
        // break it apart.
        fields.emplace_back(FormUnescape(pair.substr(0, equals)),
                            FormUnescape(pair.substr(std::min(equals + 1, pair.size()))));
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

std::optional<std::string> ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameLetters(key, name)) return value;
    return std::nullopt;
}

// Owns the library server and the thread it listens on. Tests call in from their own thread while
// requests are answered on server threads, so `mutex_` guards the routes, the recorded requests
// and the stop flag.
class LocalTestBackend::Impl {
public:
    // Both catch-all handlers are registered before listening starts. Paths are matched later in
    // Answer against `routes_`, which is why Route also works on a running server.
    Impl(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        if (!server_->is_valid()) throw std::runtime_error("test backend: invalid TLS set-up");
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        // One request per connection: a stop never waits for an idle keep-alive connection.
        server_->set_keep_alive_max_count(1);
        server_->Get(".*", handler);
        // Read through a content reader: the library refuses URL-encoded bodies over 8 KiB
        // when it parses them itself, and the game's batches are larger.
        server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& read) {
            // The incoming request is const, so the body is gathered in a copy, which Answer then
            // treats like any other request.
            httplib::Request whole = request;
            read([&whole](const char* data, std::size_t length) {
                whole.body.append(data, length);
                // Returning true asks the library for the next piece; false would abort the read.
                return true;
            });
            Answer(whole, response);
        });
        // The system picks a free port, and it is known before the thread starts, so Url and
        // port() are valid as soon as the constructor returns.
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("test backend: cannot bind to 127.0.0.1");
        // The wait below holds the constructor until the server runs, so a test may send a request
        // or stop it at once.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~Impl() { Stop(); }

    // The order matters: the flag and the wake-up come first to end pending delays, otherwise the
    // join would wait them out. After one stop the thread is no longer joinable, so the
    // destructor's call does nothing more.
    void Stop() {
        {
            // Setting the flag under the lock keeps a Delay from missing the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    // A second handler for a path replaces the first; a request that has already copied the old
    // one still finishes with it.
    void Route(std::string path, RouteHandler handler) {
        std::lock_guard lock(mutex_);
        routes_[std::move(path)] = std::move(handler);
    }

    std::string Url(std::string_view path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int port() const { return port_; }

    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    static ReceivedRequest Record(const httplib::Request& request) {
        ReceivedRequest record{request.method, request.path, {}, request.body, {}, {}};
        for (const auto& [key, value] : request.headers) record.headers.emplace_back(key, value);
        for (const auto& [key, value] : request.params) record.query.emplace_back(key, value);
        // This lookup searches the record itself, so the headers have to be copied before it.
        const auto type = record.Header("Content-Type");
        // Only the start is compared, because the type may be followed by parameters such as a
        // charset.
        if (type && type->starts_with("application/x-www-form-urlencoded"))
            record.form = DecodeForm(request.body);
        return record;
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        // The request is recorded before its handler runs, so it shows up in Requests even while
        // the reply is delayed or when no route matches.
        const ReceivedRequest record = Record(request);
        RouteHandler handler;
        {
            // The handler is copied out and called after the lock is released. It can therefore
            // call Route or Requests itself, and a slow one does not block other requests.
            std::lock_guard lock(mutex_);
            received_.push_back(record);
            if (const auto it = routes_.find(record.path); it != routes_.end())
                handler = it->second;
        }
        const ScriptedReply reply =
            handler ? handler(record) : ScriptedReply{404, "no route", "text/plain", {}, 0, false};
        // The delay follows the handler, so the reply is decided on arrival and only its sending
        // is late.
        Delay(reply.delaySeconds);
        response.status = reply.status;
        for (const auto& [key, value] : reply.headers) response.set_header(key, value);
        if (!reply.chunked) {
            response.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // The provider runs after this method has returned, so it carries its own copy of the
        // body. It writes everything in one go and then ends the stream.
        response.set_chunked_content_provider(
            reply.contentType, [body = reply.body](std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size());
                sink.done();
                return true;
            });
    }

    void Delay(double seconds) {
        if (seconds <= 0) return;
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so other requests go on meanwhile. If the backend is already
        // stopping, the predicate is true and the wait ends at once.
        wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Keys are compared exactly, without patterns or prefixes.
    std::map<std::string, RouteHandler> routes_;
    std::vector<ReceivedRequest> received_;
};

LocalTestBackend::LocalTestBackend(const TestCertificates& certificates)
    : impl_(std::make_unique<Impl>(
          std::make_unique<httplib::SSLServer>(certificates.serverCertificateFile().c_str(),
                                               certificates.serverKeyFile().c_str()),
          "https")) {}

LocalTestBackend::LocalTestBackend(PlainHttp)
    : impl_(std::make_unique<Impl>(std::make_unique<httplib::Server>(), "http")) {}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// destroy it.
LocalTestBackend::~LocalTestBackend() = default;

void LocalTestBackend::Route(std::string path, RouteHandler handler) {
    impl_->Route(std::move(path), std::move(handler));
}
std::string LocalTestBackend::Url(std::string_view path) const { return impl_->Url(path); }
int LocalTestBackend::port() const { return impl_->port(); }
std::vector<ReceivedRequest> LocalTestBackend::Requests() const { return impl_->Requests(); }
void LocalTestBackend::Stop() { impl_->Stop(); }

}  // namespace test_support
