/*
 * Takes an authorization value apart and computes MD5 digests for comparison with it. Decode
 * strips the Base64, then splits the text into fields; IndependentMd5Hex gives 32 lower-case
 * digits, the same form its signature field has.
 */
#pragma once

// Checks made without the code under test: MD5 through OpenSSL's one-shot legacy call (the
// game signs through the EVP interface) and Base64 decoding.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cstdio>
#include <regex>
#include <string>

inline std::string IndependentMd5Hex(const std::string& text) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    // Two digits and the terminating zero snprintf adds.
    char two[3];
    for (unsigned char byte : digest) {
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

inline std::string DecodeBase64(const std::string& text) {
    std::string bytes(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return {};
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts three bytes for every four characters, padding included, so each
    // trailing '=' takes one off: "TQ==" gives 3, less 2, and one byte is left.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    bytes.resize(size);
    return bytes;
}

struct DecodedAuthorization {
    bool wellFormed = false;
    std::string alias;
    long long timestamp = 0;
    std::string prefix;  // alias_timestamp_
    std::string signature;
};

// alias "_" unix seconds "_" then 32 lower-case hexadecimal digits, nothing else.
inline DecodedAuthorization Decode(const std::string& authorization) {
    DecodedAuthorization d;
    const std::string text = DecodeBase64(authorization);
    // The first group is greedy, so the alias may hold underscores: "a_b_17_" and 32 digits give
    // alias "a_b" and timestamp 17.
    static const std::regex form("^(.*)_([0-9]+)_([0-9a-f]{32})$");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return d;
    d.wellFormed = true;
    d.alias = m[1];
    d.timestamp = std::stoll(m[2]);
    d.prefix = d.alias + "_" + std::string(m[2]) + "_";
    d.signature = m[3];
    return d;
}
