#pragma once

#include <memory>
#include <string>

// Certificates made at test time: a CA and a server certificate it signs for 127.0.0.1.
struct TestCertificate {
    std::string certPem;
    std::string keyPem;
};

class TestCa {
  public:
    explicit TestCa(const std::string& name);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& CertPem() const { return certPem_; }
    // A server certificate for 127.0.0.1 and localhost.
    TestCertificate IssueServer() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string certPem_;
};
