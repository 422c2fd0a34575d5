/*
 * Makes a P-256 certificate authority in memory and signs server certificates with it. The
 * constructor keeps the CA's key and certificate in Impl, because IssueServer needs both to sign;
 * callers get PEM text. Both follow one order: NewCert fills the common fields, then come issuer
 * and extensions, and the signature goes last because it covers them all. A failed Check throws
 * std::runtime_error.
 */
#include "TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key");
    return key;
}

std::string CertToPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    Check(PEM_write_bio_X509(bio, cert) == 1, "cert pem");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The buffer belongs to the BIO and has no terminating zero, so it is copied by length before
    // BIO_free.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string KeyToPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    Check(PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key pem");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Key identifiers are worked out from these two certificates, so their public keys must
    // already be set.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // Adds a copy at the end, so the local extension is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* NewCert(EVP_PKEY* key, const std::string& commonName) {
    X509* cert = X509_new();
    // Versions count from zero: 2 means v3, which extensions need.
    X509_set_version(cert, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clears the top bit, 0xff becoming 0x7f, so the encoded serial needs no extra leading zero
    // byte.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Valid from an hour ago, so a slightly slow clock still accepts it, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return cert;
}

}  // namespace

struct TestCa::Impl {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Both calls accept null, so an Impl left half filled by a throwing constructor is freed too.
    ~Impl() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TestCa::TestCa(const std::string& name) : impl_(std::make_unique<Impl>()) {
    impl_->key = NewKey();
    impl_->cert = NewCert(impl_->key, name);
    X509_set_issuer_name(impl_->cert, X509_get_subject_name(impl_->cert));
    AddExtension(impl_->cert, impl_->cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(impl_->cert, impl_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // IssueServer's "keyid:always" copies this identifier from the CA certificate.
    AddExtension(impl_->cert, impl_->cert, NID_subject_key_identifier, "hash");
    Check(X509_sign(impl_->cert, impl_->key, EVP_sha256()) > 0, "sign ca");
    certPem_ = CertToPem(impl_->cert);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TestCa::~TestCa() = default;

TestCertificate TestCa::IssueServer() const {
    EVP_PKEY* key = NewKey();
    X509* cert = NewCert(key, "127.0.0.1");
    X509_set_issuer_name(cert, X509_get_subject_name(impl_->cert));
    AddExtension(cert, impl_->cert, NID_basic_constraints, "critical,CA:FALSE");
    // A client that connects by address looks for an IP entry here; a DNS entry would not match.
    AddExtension(cert, impl_->cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(cert, impl_->cert, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, impl_->cert, NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(cert, impl_->key, EVP_sha256()) > 0, "sign server");
    TestCertificate issued{CertToPem(cert), KeyToPem(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return issued;
}
