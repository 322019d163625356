#pragma once
// Asynchronous HTTP(S) GET on libcurl. Transfers run on one worker thread; deliver(), called at
// the start of every frame, hands finished ones to their requests on the main thread, so a
// request turns done() only at a frame start and nothing waits inside a frame.
//   auto req = services().http().get(url, 256 * 1024);
//   co_await WaitUntil{[req] { return req->done(); }};
//   if (req->ok()) use(req->body()); else logWarning(req->error());
//
// Only http and https are fetched, for the address and for every redirect; TLS peers and host
// names are verified against the system's CA store; the body is capped while it arrives.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ls {

// Limits of every transfer of a client.
struct HttpSettings {
    int maxRedirects = 3;
    double connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 512; // a transfer slower than this ...
    long lowSpeedSeconds = 10;         // ... for this many seconds is dropped
    double totalTimeoutSeconds = 30;   // the whole transfer, redirects included
    // A PEM bundle trusted instead of the system's CA store (empty: the system's). Only tests
    // set it, to show that a certificate passes exactly when its issuer is trusted.
    std::string trustedCaFile;
};

// One GET. Filled on the main thread when it is delivered.
class HttpRequest {
public:
    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Done with a 2xx status and the whole body.
    bool ok() const { return done_ && error_.empty(); }
    long status() const { return status_; }             // 0 when no answer came
    const std::string& error() const { return error_; } // empty when ok; names the reason
    const std::string& body() const { return body_; }   // empty unless ok
    // Moves the body out (a picture's bytes go on to the decoder without a copy).
    std::string takeBody() { return std::move(body_); }

private:
    friend class HttpClient;
    std::string url_;
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string body_;
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    // Stops the worker; transfers in flight are dropped and never delivered.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET; a body longer than maxBodyBytes ends the transfer with an error.
    std::shared_ptr<HttpRequest> get(const std::string& url, size_t maxBodyBytes);
    // Main thread, at a frame start: finished transfers reach their requests.
    void deliver();
    // Headless runs: deliver() first waits until every transfer started has ended, so a request
    // made in one frame is always delivered at the start of the next (virtual time stays
    // independent of the network's speed).
    void setWaitBeforeDelivery(bool wait) { waitBeforeDelivery_ = wait; }
    bool waitBeforeDelivery() const { return waitBeforeDelivery_; }
    // Headless runs: while this answers false the device counts as offline and every request
    // fails at once, as it would on a device without a network. Unset: the network decides.
    void setOnlineCheck(std::function<bool()> online) { online_ = std::move(online); }
    // For requests started from now on.
    void setSettings(const HttpSettings& s) { settings_ = s; }
    const HttpSettings& settings() const { return settings_; }
    // Started and not yet delivered.
    size_t outstanding() const;

private:
    struct Worker;
    HttpSettings settings_;
    bool waitBeforeDelivery_ = false;
    std::function<bool()> online_;
    std::unique_ptr<Worker> worker_;
};

} // namespace ls
