#pragma once

#include "bridges/ChannelAdapter/DigestEncoding.h"

namespace tilerise::platform {

// MD5 through OpenSSL's EVP digest interface, Base64 through its block encoder.
class OpenSslDigest : public ChannelAdapter::DigestEncoding {
  public:
    // OpenSSL's first digest loads its provider and fills its method tables, a couple of
    // milliseconds; this does it ahead, on the thread that calls it (a digest asked for
    // meanwhile waits for it).
    static void Prepare();

    std::optional<Md5Digest> Md5(std::string_view bytes) const override;
    std::string Base64(std::string_view bytes) const override;
};

}  // namespace tilerise::platform
