/*
 * Computes MD5 digests and Base64 text in memory, keeping nothing between calls. Md5 feeds the
 * input's whole 64-byte blocks straight to the running state, then one or two padded blocks from a
 * stack buffer, and writes the state's four words out as bytes. Base64 works on its own and shares
 * nothing with the digest.
 */
#include "platform/net/Md5Base64.h"

#include <bit>
#include <cstring>

namespace tilerise::platform {

namespace {

// The sines of RFC 1321: floor(|sin(i + 1)| * 2^32).
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// The left rotations of each round's four steps.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Building the word from single bytes gives the same result on any host byte order and needs no
// alignment: 01 02 03 04 becomes 0x04030201.
std::uint32_t LittleEndianWord(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

struct Md5State {
    std::uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

    void Block(const unsigned char* block) {
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i) m[i] = LittleEndianWord(block + 4 * i);
        std::uint32_t x = a, y = b, z = c, w = d;
        // Each group of 16 steps has its own mixing function and its own order of reading the
        // message words: step 16 reads word 1, and step 17 reads word 6.
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            if (i < 16) {
                f = (y & z) | (~y & w);
                g = i;
            } else if (i < 32) {
                f = (w & y) | (~w & z);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = y ^ z ^ w;
                g = (3 * i + 5) % 16;
            } else {
                f = z ^ (y | ~w);
                g = (7 * i) % 16;
            }
            f += x + kSines[i] + m[g];
            // The order matters: each variable takes its neighbour's old value before that
            // neighbour changes, and y is updated last.
            x = w;
            w = z;
            z = y;
            y += std::rotl(f, kShifts[i / 16][i % 4]);
        }
        // Adding to the earlier state, rather than replacing it, chains each block to those before
        // it.
        a += x;
        b += y;
        c += z;
        d += w;
    }
};

}  // namespace

std::optional<Md5Base64::Md5Digest> Md5Base64::Md5(std::string_view bytes) const {
    Md5State state;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64) state.Block(data + at);
    // The rest, a one bit, zeros up to 56 bytes of a block, and the length in bits.
    unsigned char tail[128] = {};
    const std::size_t rest = bytes.size() - whole;
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (rest > 0) std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // The marker byte and the 8 length bytes need 9 bytes of room: a rest of 55 just fills one
    // block, while 56 needs a second.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    // The length is stored low byte first, so a 3-byte input puts 24 in tail[56] and zeros after
    // it.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += 64) state.Block(tail + at);

    Md5Digest digest{};
    const std::uint32_t words[4] = {state.a, state.b, state.c, state.d};
    for (int i = 0; i < 16; ++i)
        digest[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string Md5Base64::Base64(std::string_view bytes) const {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each started group of three bytes gives four characters, so 4 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        // Missing bytes count as zero bits and their characters become '='. The single byte "M"
        // (0x4D) gives indexes 19 and 16, hence "TQ==".
        const std::uint32_t group = std::uint32_t{data[at]} << 16 |
                                    (left > 1 ? std::uint32_t{data[at + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{data[at + 2]} : 0);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

}  // namespace tilerise::platform
