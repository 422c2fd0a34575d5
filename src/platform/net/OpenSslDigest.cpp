#include "platform/net/OpenSslDigest.h"

// The one-call MD5 functions are deprecated in OpenSSL 3 in favour of the EVP interface, yet
// kept; they need neither the library's configuration nor its providers, which the EVP digest
// loads on its first use (a couple of milliseconds, most of a headless game's start).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <limits>

namespace tilerise::platform {

std::optional<OpenSslDigest::Md5Digest> OpenSslDigest::Md5(std::string_view bytes) const {
    static_assert(std::tuple_size_v<Md5Digest> == MD5_DIGEST_LENGTH);
    MD5_CTX context;
    Md5Digest digest{};
    if (MD5_Init(&context) != 1 || MD5_Update(&context, bytes.data(), bytes.size()) != 1 ||
        MD5_Final(digest.data(), &context) != 1)
        return std::nullopt;
    return digest;
}

std::string OpenSslDigest::Base64(std::string_view bytes) const {
    // The block encoder takes an int length; reports are far below it.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
    // Four characters for each started group of three bytes, plus the zero the encoder writes at
    // the end: 4 bytes need 4 * 2 + 1 = 9, and the resize below leaves 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return text;
}

}  // namespace tilerise::platform
