#include "support/loopback/LoopbackServer.h"

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A P-256 key and a one-day certificate for CN=localhost that signs itself.
void makeSelfSigned(EVP_PKEY*& key, X509*& cert) {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot make a key and certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    addExtension(cert, NID_subject_alt_name, "DNS:localhost");
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    if (!X509_sign(cert, key, EVP_sha256())) throw std::runtime_error("cannot sign the certificate");
}

} // namespace

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = false;
    std::string certFile;

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::set<std::string> released;
    std::map<std::string, int> hits;

    void count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }
    // Sleeps up to seconds; false once the server is stopping.
    bool pause(double seconds) {
        std::unique_lock lock(mutex);
        return !changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    }
    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

LoopbackServer::LoopbackServer(Tls tls) : impl_(std::make_unique<Impl>()) {
    impl_->tls = tls == Tls::SelfSigned;
    if (impl_->tls) {
        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        makeSelfSigned(key, cert);
        impl_->server = std::make_unique<httplib::SSLServer>(cert, key);
        static std::atomic<int> serial{0};
        impl_->certFile = (std::filesystem::temp_directory_path() /
                           ("longshot-test-cert-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".pem"))
                              .string();
        if (FILE* f = std::fopen(impl_->certFile.c_str(), "wb")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("the loopback server cannot bind a port");
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    // stop() only ends a server whose loop is running: wait for it, or an early stop is lost.
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server->stop();
    impl_->thread.join();
    if (!impl_->certFile.empty()) std::filesystem::remove(impl_->certFile);
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port) + path;
}

const std::string& LoopbackServer::certificateFile() const { return impl_->certFile; }

void LoopbackServer::serve(const std::string& path, std::string body, std::string contentType, int status) {
    impl_->server->Get(path, [this, path, body, contentType, status](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        res.status = status;
        res.set_content(body, contentType.c_str());
    });
}

void LoopbackServer::redirect(const std::string& path, const std::string& location, int status) {
    impl_->server->Get(path, [this, path, location, status](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        res.status = status;
        res.set_header("Location", location);
    });
}

void LoopbackServer::cutShort(const std::string& path, size_t fullLength, size_t sentBytes) {
    impl_->server->Get(path, [this, path, fullLength, sentBytes](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        res.set_content_provider(fullLength, "text/xml", [sentBytes](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false; // closes the connection with the rest unsent
            const std::string part(sentBytes, 'x');
            return sink.write(part.data(), part.size());
        });
    });
}

void LoopbackServer::trickle(const std::string& path, size_t length, double intervalSeconds) {
    impl_->server->Get(path, [this, path, length, intervalSeconds](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        res.set_content_provider(length, "text/xml", [this, intervalSeconds](size_t, size_t, httplib::DataSink& sink) {
            return sink.write("<", 1) && impl_->pause(intervalSeconds);
        });
    });
}

void LoopbackServer::endless(const std::string& path) {
    impl_->server->Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
            static const std::string chunk(16 * 1024, 'a');
            return !impl_->isStopping() && sink.write(chunk.data(), chunk.size());
        });
    });
}

void LoopbackServer::hold(const std::string& path, std::string body, std::string contentType) {
    impl_->server->Get(path, [this, path, body, contentType](const httplib::Request&, httplib::Response& res) {
        impl_->count(path);
        {
            std::unique_lock lock(impl_->mutex);
            impl_->changed.wait(lock, [&] { return impl_->stopping || impl_->released.count(path) > 0; });
        }
        res.set_content(body, contentType.c_str());
    });
}

void LoopbackServer::release(const std::string& path) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released.insert(path);
    }
    impl_->changed.notify_all();
}

int LoopbackServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

} // namespace testsupport
