/*
 * Hashes text with the supplied MD5 and spells the digest out in hexadecimal; a missing digest
 * becomes an empty string.
 */
#include "bridges/ChannelAdapter/Encryption.h"

namespace tilerise::ChannelAdapter {

std::string Encryption::GetMD5String(std::string_view str) const {
    const auto digest = digest_.Md5(str);
    return digest ? GetByteToString(*digest) : std::string();
}

std::string Encryption::GetByteToString(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (const std::uint8_t byte : data) {
        // The high half goes first: 0xA7 gives 'a', then '7'.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

}  // namespace tilerise::ChannelAdapter
