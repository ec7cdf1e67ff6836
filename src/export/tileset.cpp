/*
 * Builds the text of TSX tilesets as an XML tree in memory and works out the names and paths that
 * go with them. Both kinds of tileset share start_tileset, add_image and add_tile: a grid has one
 * image under the root and takes ids from the order of the names, while a collection has one image
 * inside each tile and carries its own ids. Text values given to set pass through xml_safe_text
 * before they enter the tree. Nothing here writes the TSX file, but tileset_output_problem may
 * create its folder.
 */
#include "export/tileset.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <system_error>

#include "export/json_text.h"
#include "export/make_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TSX_VERSION = "1.8";
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// The text as XML 1.0 may hold it: UTF-8 (as JSON holds it) without the
// control characters other than tab and line ends, which even a numeric
// reference may not name, nor U+FFFE and U+FFFF.
std::string xml_safe_text(const std::string& text) {
    const std::string utf8 = json_safe_text(text);
    std::string safe;
    safe.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, because where char is signed the bytes of a multi-byte character would be
        // negative and pass for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            safe += REPLACEMENT;
        } else if (byte == 0xEF && utf8.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < utf8.size() &&
                   (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
            safe += REPLACEMENT;
            // U+FFFE is the bytes EF BF BE: one replacement stands for all three, two skipped here
            // and the third by the loop. U+FFFD itself, EF BF BD, fails the test on its last byte
            // and is copied unchanged.
            i += 2;
        } else {
            safe.push_back(utf8[i]);
        }
    }
    return safe;
}

// Only characters that XML can't hold are replaced here; quotes, ampersands and angle brackets are
// escaped by pugixml when the document is saved.
void set(pugi::xml_node node, const char* attribute, const std::string& value) {
    node.append_attribute(attribute).set_value(xml_safe_text(value).c_str());
}

void set(pugi::xml_node node, const char* attribute, std::int64_t value) {
    node.append_attribute(attribute).set_value(static_cast<long long>(value));
}

pugi::xml_node start_tileset(pugi::xml_document& document, const std::string& name,
                             std::int64_t tile_width, std::int64_t tile_height) {
    // Appended before the root, since an XML declaration has to come first in the file.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node tileset = document.append_child("tileset");
    tileset.append_attribute("version").set_value(TSX_VERSION);
    set(tileset, "name", name);
    set(tileset, "tilewidth", tile_width);
    set(tileset, "tileheight", tile_height);
    return tileset;
}

void add_image(pugi::xml_node parent, const std::string& source, std::int64_t width,
               std::int64_t height) {
    pugi::xml_node image = parent.append_child("image");
    set(image, "source", source);
    set(image, "width", width);
    set(image, "height", height);
}

// A <tile id> holding the tile's name as its "name" property.
pugi::xml_node add_tile(pugi::xml_node tileset, std::int64_t id, const std::string& name) {
    pugi::xml_node tile = tileset.append_child("tile");
    set(tile, "id", id);
    pugi::xml_node property = tile.append_child("properties").append_child("property");
    property.append_attribute("name").set_value("name");
    set(property, "value", name);
    return tile;
}

std::string document_text(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, " ", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

// The first test sees through links but needs files that exist. For outputs not yet written the
// second compares spellings, so that "out/../a.tsx" and "a.tsx" are still found to be the same.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error) return true;
    return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

}  // namespace

std::string grid_tileset_text(const GridTileset& tileset) {
    pugi::xml_document document;
    pugi::xml_node root =
        start_tileset(document, tileset.name, tileset.tile_width, tileset.tile_height);
    // Spacing and margin are written only when above zero; a reader takes a missing one as zero.
    if (tileset.spacing > 0) set(root, "spacing", tileset.spacing);
    if (tileset.margin > 0) set(root, "margin", tileset.margin);
    set(root, "tilecount", static_cast<std::int64_t>(tileset.tile_names.size()));
    set(root, "columns", tileset.columns);
    // No "trans" colour: the sheet's own transparency chunk says which pixels
    // are see-through, whichever palette entries hold that colour.
    add_image(root, tileset.image_source, tileset.image_width, tileset.image_height);
    // Every cell gets a tile element, and its id is its index, so the order of tile_names alone
    // decides which name belongs to which cell.
    for (std::size_t id = 0; id < tileset.tile_names.size(); ++id) {
        add_tile(root, static_cast<std::int64_t>(id), tileset.tile_names[id]);
    }
    return document_text(document);
}

std::string collection_tileset_text(const CollectionTileset& tileset) {
    // The root states the largest width and the largest height, which may come from different
    // tiles: 16x32 and 24x8 give 24x32. With no tiles both stay 0.
    std::int64_t widest = 0;
    std::int64_t tallest = 0;
    for (const CollectionTile& tile : tileset.tiles) {
        widest = std::max(widest, tile.width);
        tallest = std::max(tallest, tile.height);
    }
    pugi::xml_document document;
    pugi::xml_node root = start_tileset(document, tileset.name, widest, tallest);
    set(root, "tilecount", static_cast<std::int64_t>(tileset.tiles.size()));
    set(root, "columns", std::int64_t{0});  // a collection has no grid
    for (const CollectionTile& tile : tileset.tiles) {
        // The id is the tile's own and not its index here, so a collection that leaves some tiles
        // out keeps the numbers of the rest.
        add_image(add_tile(root, tile.id, tile.name), tile.image_source, tile.width, tile.height);
    }
    return document_text(document);
}

std::string tileset_name(const fs::path& texture_file) {
    // Only the last extension goes: "forest.v2.txt" gives "forest.v2".
    return texture_file.filename().stem().string();
}

std::string image_source_for(const fs::path& image, const fs::path& tileset_file) {
    // The folders as they are on disk, so that a link among them does not
    // lead a relative path astray; the picture's own name is kept.
    const auto folder_of = [](const fs::path& file) {
        std::error_code error;
        fs::path folder = fs::absolute(file, error).parent_path();
        if (error) return fs::path();
        // The weak form accepts folders that don't exist yet: the part that exists is resolved and
        // the rest is appended as spelled.
        fs::path on_disk = fs::weakly_canonical(folder, error);
        return error ? folder.lexically_normal() : on_disk;
    };
    const fs::path image_folder = folder_of(image);
    // With the picture in /a/art and the tileset in /a/maps this is "../art", and sheet.png
    // becomes "../art/sheet.png". In a shared folder it is ".", which the normalising below drops,
    // leaving "sheet.png".
    const fs::path relative = image_folder.lexically_relative(folder_of(tileset_file));
    // An empty result means that no relative path leads from one folder to the other; the picture
    // is then named by its full folder path.
    if (relative.empty()) return (image_folder / image.filename()).generic_string();
    return (relative / image.filename()).lexically_normal().generic_string();
}

std::string tileset_output_problem(const fs::path& tileset_file, const fs::path& source,
                                   const std::vector<fs::path>& outputs) {
    // A path such as "maps/" ends in no file name and stops here. The folder is made only after
    // all the refusals, so a rejected name creates nothing on disk.
    if (tileset_file.filename().empty()) return "the tileset needs a file name";
    if (same_file(tileset_file, source)) return "it is the texture file being read";
    for (const fs::path& output : outputs) {
        if (same_file(tileset_file, output)) {
            return "it is the name of " + output.filename().string() + ", also written";
        }
    }
    return make_folder(tileset_file.parent_path()).error;
}
