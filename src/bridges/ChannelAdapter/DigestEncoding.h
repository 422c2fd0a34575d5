#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilerise::ChannelAdapter {

// The digest and the encoding that the report signature needs; the platform implements them
// on a crypto library.
class DigestEncoding {
  public:
    using Md5Digest = std::array<std::uint8_t, 16>;

    virtual ~DigestEncoding() = default;
    // The MD5 digest of the bytes; nullopt when the library refuses (a FIPS-only build).
    virtual std::optional<Md5Digest> Md5(std::string_view bytes) const = 0;
    // Standard Base64 with padding and no line breaks.
    virtual std::string Base64(std::string_view bytes) const = 0;
};

}  // namespace tilerise::ChannelAdapter
