/*
 * Runs a small HTTPS server for tests on one background thread. The constructor prepares the TLS
 * context and the port before the thread starts; the thread then takes connections one at a time,
 * reads a single request from each and either answers with the fixed status or keeps the
 * connection open. Counters and requests are shared with the test under one mutex, and a condition
 * variable wakes a test that waits for progress. The destructor joins the thread before freeing
 * what it used.
 */
#include "LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Returns a listening socket that the caller must close and stores its port in port; throws if
// either step fails.
int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

SSL_CTX* ServerContext(const TestCertificate& certificate) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    // The BIO reads straight from the PEM string without copying it, so certificate must stay
    // alive until the BIO is freed.
    BIO* certBio =
        BIO_new_mem_buf(certificate.certPem.data(), static_cast<int>(certificate.certPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO* keyBio =
        BIO_new_mem_buf(certificate.keyPem.data(), static_cast<int>(certificate.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    const bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 &&
                    SSL_CTX_use_PrivateKey(ctx, key) == 1;
    // The context holds its own references to the certificate and key, so these are released on
    // success and failure alike. The free functions accept null, which covers a PEM that did not
    // parse.
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    if (!ok) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("server certificate");
    }
    return ctx;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Parses a request head; false when it is not whole yet.
bool ParseHead(const std::string& data, LoopbackTlsServer::Request& request, std::size_t& bodyAt) {
    const std::size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t lineEnd = data.find("\r\n");
    const std::string first = data.substr(0, lineEnd);
    const std::size_t sp1 = first.find(' ');
    const std::size_t sp2 = first.find(' ', sp1 + 1);
    request.method = first.substr(0, sp1);
    // For "POST /api/v1/event HTTP/1.1" the spaces are at 4 and 18, so the path is the 13
    // characters from position 5.
    request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t at = lineEnd + 2;
    // The last header's line break is the start of the blank line at end, so at then becomes end +
    // 2 and the loop stops.
    while (at < end) {
        lineEnd = data.find("\r\n", at);
        const std::string line = data.substr(at, lineEnd - at);
        const std::size_t colon = line.find(':');
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers[Lower(line.substr(0, colon))] = value;
        at = lineEnd + 2;
    }
    // This is at least 4, which lets Handle use 0 to mean that the head has not been parsed yet.
    bodyAt = end + 4;
    return true;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(const TestCertificate& certificate, int status)
    : status_(status) {
    ctx_ = ServerContext(certificate);
    listenFd_ = ListenOnLoopback(port_);
    // Started last because the thread uses the context and the socket at once. If an earlier step
    // throws, there is no thread to join.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    stop_ = true;
    // After the join no other thread touches held_, so it is read without the mutex.
    thread_.join();
    for (auto [ssl, fd] : held_) {
        SSL_free(static_cast<SSL*>(ssl));
        close(fd);
    }
    close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void LoopbackTlsServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit sets how soon an idle server notices stop_; a timeout and an error both
        // return to that check.
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        {
            std::lock_guard lock(mutex_);
            ++connections_;
        }
        changed_.notify_all();
        // A client that stalls cannot hang the server.
        timeval timeout{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        Handle(fd);
        {
            std::lock_guard lock(mutex_);
            // Counted after Handle returns, so a test that waited for this number also sees the
            // request or refused handshake it stands for.
            ++handled_;
        }
        changed_.notify_all();
    }
}

void LoopbackTlsServer::Handle(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        // OpenSSL's error queue belongs to the thread, so leftovers could disturb the next
        // connection handled here.
        ERR_clear_error();
        SSL_free(ssl);
        close(fd);
        std::lock_guard lock(mutex_);
        ++failedHandshakes_;
        return;
    }
    std::string data;
    Request request;
    std::size_t bodyAt = 0;
    bool whole = false;
    char buffer[4096];
    while (!whole) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        // A closed connection, an error or the receive timeout ends the reading. The partial
        // request is not recorded, but the connection is still answered or held.
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (bodyAt == 0 && !ParseHead(data, request, bodyAt)) continue;
        const auto length = request.headers.count("content-length")
                                ? std::stoul(request.headers["content-length"])
                                : 0;
        // With a head of 120 bytes and a length of 30, 140 bytes received leave 20 of the body, so
        // the loop reads again until 150 have arrived.
        whole = data.size() - bodyAt >= length;
        if (whole) request.body = data.substr(bodyAt, length);
    }
    if (whole) {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (status_ == 0) {
        // Ownership moves to held_, and the destructor frees both. Closing here would show the
        // client a failure instead of silence.
        held_.emplace_back(ssl, fd);
        return;
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                               " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
    close(fd);
}

int LoopbackTlsServer::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int LoopbackTlsServer::FailedHandshakes() const {
    std::lock_guard lock(mutex_);
    return failedHandshakes_;
}

std::vector<LoopbackTlsServer::Request> LoopbackTlsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackTlsServer::WaitForHandled(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Returns false if the count is still short when the timeout ends.
    return changed_.wait_for(lock, timeout, [&] { return handled_ >= count; });
}

int DeadLoopbackPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    close(fd);
    return port;
}
