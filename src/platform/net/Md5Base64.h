#pragma once

#include "bridges/ChannelAdapter/DigestEncoding.h"

namespace tilerise::platform {

// MD5 (RFC 1321) and standard Base64 (RFC 4648) in our own code: the report signature is all
// the game wants of them, and a crypto library took longer to load and start than every
// signature of a session takes to make.
class Md5Base64 : public ChannelAdapter::DigestEncoding {
  public:
    std::optional<Md5Digest> Md5(std::string_view bytes) const override;
    std::string Base64(std::string_view bytes) const override;
};

}  // namespace tilerise::platform
