#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestPki.h"

// An HTTPS server on 127.0.0.1 and a free port, started and stopped by the test. It answers
// each request with a fixed status, or never answers (holding the connection until it stops).
class LoopbackTlsServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    // `status` 0: read the request and never answer.
    LoopbackTlsServer(const TestCertificate& certificate, int status);
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // Counted as they happen: TCP connections, refused handshakes, whole requests.
    int Connections() const;
    int FailedHandshakes() const;
    std::vector<Request> Requests() const;
    // Waits until `count` connections were accepted and each was handled (read, refused, or
    // held), or `timeout` passed.
    bool WaitForHandled(int count, std::chrono::milliseconds timeout) const;

  private:
    void Serve();
    void Handle(int fd);

    void* ctx_ = nullptr;  // SSL_CTX
    int listenFd_ = -1;
    int port_ = 0;
    int status_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int connections_ = 0;
    int handled_ = 0;
    int failedHandshakes_ = 0;
    std::vector<Request> requests_;
    std::vector<std::pair<void*, int>> held_;  // SSL*, fd of connections never answered
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int DeadLoopbackPort();
