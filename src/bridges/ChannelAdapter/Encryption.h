#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bridges/ChannelAdapter/DigestEncoding.h"

namespace tilerise::ChannelAdapter {

// The MD5 helper of the channel library, used to sign the event reports.
class Encryption {
  public:
    explicit Encryption(const DigestEncoding& digest) : digest_(digest) {}

    // The MD5 digest of the UTF-8 bytes of `str` as 32 lower-case hexadecimal digits; empty
    // when no digest could be made.
    std::string GetMD5String(std::string_view str) const;
    // Each byte as two lower-case hexadecimal digits, concatenated.
    static std::string GetByteToString(std::span<const std::uint8_t> data);

  private:
    const DigestEncoding& digest_;
};

}  // namespace tilerise::ChannelAdapter
