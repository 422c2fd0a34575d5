#include "platform/net/OpenSslDigest.h"

#include <openssl/evp.h>

#include <limits>

#include "engine/Log.h"
#include "platform/loader/SharedLibrary.h"

namespace tilerise::platform {

namespace {

// The three functions of OpenSSL's crypto library the report signature uses. The library is
// opened by the first of them to be wanted, which Prepare makes happen on a thread of its own
// at start-up: linked, it would be loaded and bound before the game's first line runs.
struct Crypto {
    decltype(&EVP_MD_fetch) mdFetch = nullptr;
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
    const EVP_MD* md5 = nullptr;  // fetched once and kept for the process
};

// Null when the library or one of its functions cannot be had (named in the log once).
const Crypto* Library() {
    static SharedLibrary library({"libcrypto.so.3", "libcrypto.so"});
    static const Crypto crypto = [] {
        Crypto c;
        library.Bind("EVP_MD_fetch", c.mdFetch);
        library.Bind("EVP_Digest", c.digest);
        library.Bind("EVP_EncodeBlock", c.encodeBlock);
        if (!library.Ok()) {
            engine::Log::Warning("Reports cannot be signed: " + library.Error());
        } else {
            c.md5 = c.mdFetch(nullptr, "MD5", nullptr);
        }
        return c;
    }();
    return library.Ok() ? &crypto : nullptr;
}

}  // namespace

void OpenSslDigest::Prepare() {
    Library();
}

std::optional<OpenSslDigest::Md5Digest> OpenSslDigest::Md5(std::string_view bytes) const {
    const Crypto* crypto = Library();
    if (!crypto || !crypto->md5) return std::nullopt;
    Md5Digest digest{};
    unsigned int size = 0;
    if (crypto->digest(bytes.data(), bytes.size(), digest.data(), &size, crypto->md5, nullptr) !=
            1 ||
        size != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

std::string OpenSslDigest::Base64(std::string_view bytes) const {
    const Crypto* crypto = Library();
    if (!crypto) return {};
    // The block encoder takes an int length; reports are far below it.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = crypto->encodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return text;
}

}  // namespace tilerise::platform
