#include "platform/net/OpenSslDigest.h"

#include <openssl/evp.h>

#include <limits>

namespace tilerise::platform {

namespace {

// Fetched once and kept for the process.
const EVP_MD* Md5Method() {
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return method;
}

}  // namespace

void OpenSslDigest::Prepare() {
    Md5Method();
}

std::optional<OpenSslDigest::Md5Digest> OpenSslDigest::Md5(std::string_view bytes) const {
    const EVP_MD* method = Md5Method();
    if (!method) return std::nullopt;
    Md5Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, method, nullptr) != 1 ||
        size != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

std::string OpenSslDigest::Base64(std::string_view bytes) const {
    // The block encoder takes an int length; reports are far below it.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return text;
}

}  // namespace tilerise::platform
