#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 64-bit FNV-1a hash of a file's bytes: enough to tell one file from another
// that was changed or mistaken for it, which is all a recording asks. It is no
// defence against a file made to collide on purpose.
inline std::uint64_t content_hash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The hash as 16 lower-case hexadecimal digits.
inline std::string content_hash_text(std::uint64_t hash) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = HEX[hash & 0xFU];
        hash >>= 4;
    }
    return text;
}
