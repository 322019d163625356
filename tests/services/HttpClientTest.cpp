// The HTTP client against a real server on 127.0.0.1: delivery at frame starts only, the
// limits, the refused protocols and certificate checks, and shutdown with transfers in flight.
#include "support/loopback/LoopbackServer.h"

#include <ls/services/HttpClient.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <thread>

namespace ls {
namespace {

using testsupport::LoopbackServer;

constexpr size_t kDocumentCap = 256 * 1024;

// Short time limits so the stalled-server cases end within a second or two.
HttpSettings quick() {
    HttpSettings s;
    s.connectTimeoutSeconds = 1;
    s.lowSpeedSeconds = 1;
    s.totalTimeoutSeconds = 5;
    return s;
}

// Delivers until the request is done (the client waits for its transfers before delivering).
void finish(HttpClient& c, const std::shared_ptr<HttpRequest>& r) {
    c.setWaitBeforeDelivery(true);
    c.deliver();
    ASSERT_TRUE(r->done()) << r->url();
}

TEST(HttpClientTest, DefaultLimitsAreTheAgreedOnes) {
    const HttpSettings d;
    EXPECT_EQ(d.maxRedirects, 3);
    EXPECT_EQ(d.connectTimeoutSeconds, 10);
    EXPECT_EQ(d.lowSpeedBytesPerSecond, 512);
    EXPECT_EQ(d.lowSpeedSeconds, 10);
    EXPECT_EQ(d.totalTimeoutSeconds, 30);
    EXPECT_TRUE(d.trustedCaFile.empty());
    HttpClient c;
    EXPECT_EQ(c.settings().totalTimeoutSeconds, 30);
}

TEST(HttpClientTest, ResultsReachRequestsOnlyWhenDelivered) {
    LoopbackServer s;
    s.serve("/a", "alpha");
    s.serve("/b", "beta");
    HttpClient c;
    auto a = c.get(s.url("/a"), kDocumentCap);
    auto b = c.get(s.url("/b"), kDocumentCap);
    EXPECT_EQ(c.outstanding(), 2u);
    // Let the worker finish both; nothing changes on the requests until deliver().
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (s.hits("/a") + s.hits("/b") < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(a->done());
    EXPECT_FALSE(b->done());
    while ((!a->done() || !b->done()) && std::chrono::steady_clock::now() < until) {
        c.deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(a->ok()) << a->error();
    ASSERT_TRUE(b->ok()) << b->error();
    EXPECT_EQ(a->body(), "alpha");
    EXPECT_EQ(b->body(), "beta");
    EXPECT_EQ(a->status(), 200);
    EXPECT_EQ(c.outstanding(), 0u);
}

TEST(HttpClientTest, WaitingDeliveryLandsEveryTransferAtTheNextDeliver) {
    LoopbackServer s;
    s.trickle("/slow", 3, 0.05); // takes a little while, but well inside the limits
    s.serve("/fast", "f");
    HttpClient c;
    c.setWaitBeforeDelivery(true);
    auto slow = c.get(s.url("/slow"), kDocumentCap);
    auto fast = c.get(s.url("/fast"), kDocumentCap);
    c.deliver();
    EXPECT_TRUE(slow->ok()) << slow->error();
    EXPECT_TRUE(fast->ok()) << fast->error();
    EXPECT_EQ(slow->body(), "<<<");
}

TEST(HttpClientTest, RedirectsUpToTheLimitAreFollowed) {
    LoopbackServer s;
    s.redirect("/r1", "/r2");
    s.redirect("/r2", "/r3");
    s.redirect("/r3", "/end");
    s.serve("/end", "here");
    HttpClient c(quick());
    auto r = c.get(s.url("/r1"), kDocumentCap);
    finish(c, r);
    EXPECT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(r->body(), "here");
}

// A TCP port that accepts connections (the kernel does) and never says a word.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct HostileCase {
    const char* name;
    std::function<void(LoopbackServer&)> setup;
    std::function<std::string(LoopbackServer&)> address;
    const char* errorHas;
    std::function<void(HttpSettings&)> tune = nullptr;
};

std::function<std::string(LoopbackServer&)> at(const char* path) {
    return [path](LoopbackServer& s) { return s.url(path); };
}

TEST(HttpClientTest, HostileServersEndInAClearError) {
    const std::vector<HostileCase> cases = {
        {"not found", [](LoopbackServer& s) { s.serve("/x", "gone", "text/html", 404); }, at("/x"), "HTTP 404"},
        {"server error", [](LoopbackServer& s) { s.serve("/x", "oops", "text/html", 500); }, at("/x"), "HTTP 500"},
        {"body stops half way", [](LoopbackServer& s) { s.cutShort("/x", 1000, 500); }, at("/x"), "transfer closed"},
        {"a byte a second", [](LoopbackServer& s) { s.trickle("/x", 100000, 1.0); }, at("/x"), "too slow"},
        {"endless chunked body", [](LoopbackServer& s) { s.endless("/x"); }, at("/x"), "larger than 262144 bytes"},
        {"10 MB document", [](LoopbackServer& s) { s.serve("/x", std::string(10 << 20, 'a'), "text/xml"); }, at("/x"),
         "larger than 262144 bytes"},
        {"redirect loop", [](LoopbackServer& s) { s.redirect("/x", "/x"); }, at("/x"), "more than 3 redirects"},
        {"redirect to a local file", [](LoopbackServer& s) { s.redirect("/x", "file:///etc/passwd"); }, at("/x"), "only http and https"},
        {"redirect to ftp", [](LoopbackServer& s) { s.redirect("/x", "ftp://127.0.0.1/x"); }, at("/x"), "only http and https"},
        {"local file", nullptr, [](LoopbackServer&) { return std::string("file:///etc/passwd"); }, "only http and https"},
        {"gopher", nullptr, [](LoopbackServer&) { return std::string("gopher://127.0.0.1/"); }, "only http and https"},
        {"dict", nullptr, [](LoopbackServer&) { return std::string("DICT://127.0.0.1/"); }, "only http and https"},
        {"no address", nullptr, [](LoopbackServer&) { return std::string(); }, "no address"},
        {"held answer past the total limit", [](LoopbackServer& s) { s.hold("/x", "late"); }, at("/x"), "timed out",
         [](HttpSettings& h) {
             h.lowSpeedSeconds = 60;
             h.totalTimeoutSeconds = 1;
         }},
    };
    for (const HostileCase& k : cases) {
        SCOPED_TRACE(k.name);
        LoopbackServer s;
        if (k.setup) k.setup(s);
        HttpSettings settings = quick();
        if (k.tune) k.tune(settings);
        HttpClient c(settings);
        auto r = c.get(k.address(s), kDocumentCap);
        finish(c, r);
        EXPECT_FALSE(r->ok());
        EXPECT_NE(r->error().find(k.errorHas), std::string::npos) << r->error();
        EXPECT_TRUE(r->body().empty());
    }
}

TEST(HttpClientTest, WhileOfflineRequestsFailWithoutReachingTheServer) {
    LoopbackServer s;
    s.serve("/doc", "d");
    bool online = false;
    HttpClient c;
    c.setOnlineCheck([&online] { return online; });
    auto r = c.get(s.url("/doc"), kDocumentCap);
    finish(c, r);
    EXPECT_EQ(r->error(), "the device is offline");
    EXPECT_EQ(s.hits("/doc"), 0);
    online = true;
    r = c.get(s.url("/doc"), kDocumentCap);
    finish(c, r);
    EXPECT_TRUE(r->ok()) << r->error();
}

TEST(HttpClientTest, CertificatesAreVerified) {
    LoopbackServer s(LoopbackServer::Tls::SelfSigned);
    s.serve("/doc", "secret");
    const std::string viaName = "https://localhost:" + std::to_string(s.port()) + "/doc";
    struct Case {
        const char* name;
        std::string url;
        bool trustTheCertificate;
        const char* errorHas; // null: must succeed
    } cases[] = {
        {"self-signed, not trusted", viaName, false, "certificate"},
        {"trusted on purpose", viaName, true, nullptr},
        {"trusted, but another host name", s.url("/doc"), true, "127.0.0.1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HttpSettings settings = quick();
        if (k.trustTheCertificate) settings.trustedCaFile = s.certificateFile();
        HttpClient c(settings);
        auto r = c.get(k.url, kDocumentCap);
        finish(c, r);
        if (!k.errorHas) {
            EXPECT_TRUE(r->ok()) << r->error();
            EXPECT_EQ(r->body(), "secret");
        } else {
            EXPECT_FALSE(r->ok());
            EXPECT_NE(r->error().find(k.errorHas), std::string::npos) << r->error();
        }
    }
}

TEST(HttpClientTest, AServerThatNeverAnswersTheHandshakeHitsTheConnectLimit) {
    SilentPort silent;
    HttpSettings settings = quick();
    settings.lowSpeedSeconds = 60;
    settings.totalTimeoutSeconds = 20;
    HttpClient c(settings);
    auto r = c.get("https://127.0.0.1:" + std::to_string(silent.port()) + "/", kDocumentCap);
    finish(c, r);
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("connection timeout"), std::string::npos) << r->error();
}

TEST(HttpClientTest, ShutdownDropsTransfersInFlight) {
    LoopbackServer s;
    s.hold("/held", "never seen");
    s.endless("/endless");
    std::shared_ptr<HttpRequest> held, endless;
    {
        HttpClient c; // the default limits: nothing would end these for many seconds
        held = c.get(s.url("/held"), kDocumentCap);
        endless = c.get(s.url("/endless"), 1u << 30);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s.hits("/held") + s.hits("/endless") < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(s.hits("/held") + s.hits("/endless"), 2);
    }
    EXPECT_FALSE(held->done());
    EXPECT_FALSE(endless->done());
}

} // namespace
} // namespace ls
