#pragma once
// A real HTTP(S) server on 127.0.0.1 inside the test program (cpp-httplib on its own threads),
// with the well-behaved and the hostile answers the network tests need. HTTPS uses a
// throw-away self-signed certificate for CN=localhost made when the server starts.
//   LoopbackServer s;
//   s.serve("/doc.xml", "<Root/>");
//   client.get(s.url("/doc.xml"), ...);
#include <memory>
#include <string>

namespace testsupport {

class LoopbackServer {
public:
    enum class Tls { Off, SelfSigned };
    explicit LoopbackServer(Tls tls = Tls::Off);
    // Ends held and slow answers, then stops the server.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port><path>" (https with Tls::SelfSigned).
    std::string url(const std::string& path) const;
    // PEM file of the self-signed certificate (Tls::SelfSigned), to trust it on purpose.
    const std::string& certificateFile() const;

    // A complete answer.
    void serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream", int status = 200);
    // A redirect to location.
    void redirect(const std::string& path, const std::string& location, int status = 302);
    // Announces fullLength bytes, sends the first sentBytes and closes the connection.
    void cutShort(const std::string& path, size_t fullLength, size_t sentBytes);
    // One byte every interval seconds, out of length bytes.
    void trickle(const std::string& path, size_t length, double intervalSeconds);
    // A chunked body that never ends.
    void endless(const std::string& path);
    // Answers with body only once release(path) has been called (or the server stops).
    void hold(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
    void release(const std::string& path);
    // How many requests reached the path.
    int hits(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport
