#pragma once

#include "bridges/ChannelAdapter/DigestEncoding.h"

namespace tilerise::platform {

// MD5 through OpenSSL's MD5 functions, Base64 through its block encoder.
class OpenSslDigest : public ChannelAdapter::DigestEncoding {
  public:
    std::optional<Md5Digest> Md5(std::string_view bytes) const override;
    std::string Base64(std::string_view bytes) const override;
};

}  // namespace tilerise::platform
