// Stub: to be replaced by the texture file reader and writer.
#include "document/texture_file.h"

void append_number(std::string&, float) {}
std::string number_text(float) { return {}; }
TextReader make_text_reader(std::string_view text) { return TextReader{text}; }
bool at_end(const TextReader&) { return true; }
bool read_number(TextReader&, float&) { return false; }
bool read_name(TextReader&, std::string&) { return false; }
TextureRead read_texture_file(const std::filesystem::path&, Document&, DisplayColours&,
                              const std::filesystem::path&) {
    return {};
}
std::string texture_file_text(const Document&) { return {}; }
WriteResult write_texture_file(const std::filesystem::path&, const Document&,
                               std::optional<std::size_t>) {
    return {};
}
