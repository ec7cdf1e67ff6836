// Parses any bytes as a texture file. Whatever parses must write out as text
// that parses again to the same document: same names, same record layout,
// whole numbers and markers exact, other values within the 7 written digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/texture_file.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool close_enough(float a, float b) {
    if (a == b) return true;
    if (std::fabs(a) < 1e7f && a == std::floor(a)) return false;  // whole numbers are exact
    return std::fabs(a - b) <= 1e-6f * std::fabs(a) + 1e-37f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextureContent content;
    if (!parse_texture_text(text, content).ok) return 0;

    Document document;
    DisplayColours colours{};
    const int entries = content.palette_entries;
    install_texture_content(std::move(content), document, colours);
    const std::string written = texture_file_text(document);

    TextureContent again;
    check(parse_texture_text(written, again).ok);
    check(again.palette_entries == entries);
    check(again.names == document.tiles.names);
    check(again.stream.size() == document.stream.size());
    check(again.palette.size() == document.palette.size());
    for (std::size_t i = 0; i < again.stream.size(); ++i) {
        check(close_enough(document.stream[i], again.stream[i]));
    }
    for (std::size_t i = 0; i < again.palette.size(); ++i) {
        check(close_enough(document.palette[i], again.palette[i]));
    }
    return 0;
}
