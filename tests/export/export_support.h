#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/texture_file.h"
#include "export/texture_source.h"
#include "export/verb_context.h"
#include "files/read_file.h"

// Texture files made for a test, and the verbs run in this process.

using Action = std::array<float, 6>;  // x1, y1, x2, y2, colour, kind

struct TestTile {
    std::string name;
    std::vector<Action> actions;
};

inline std::string fixture(const std::string& name) {
    return std::string(TILEWRIGHT_FIXTURES) + "/" + name;
}

// The text of a texture file holding these tiles, with the palette of the door
// fixture (the default palette).
inline std::string texture_text(const std::vector<TestTile>& tiles) {
    TextureContent door;
    EXPECT_TRUE(parse_texture_text(read_file(fixture("door.tex")).value_or(""), door).ok);
    Document document;
    document.stream.clear();
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        set_tile_name(document, static_cast<int>(t), tiles[t].name);
        document.stream.insert(document.stream.end(), {TILE_HEADER, static_cast<float>(t)});
        for (const Action& a : tiles[t].actions) {
            document.stream.insert(document.stream.end(), a.begin(), a.end());
        }
        document.stream.insert(document.stream.end(), {BOX_MARKER, 0, 0, 0, 0});
    }
    document.stream.push_back(END_MARKER);
    document.palette = door.palette;
    return texture_file_text(document);
}

// The stream of one tile's actions as the verbs see them.
inline std::vector<float> numbers_of(const std::vector<Action>& actions) {
    std::vector<float> numbers;
    for (const Action& a : actions) numbers.insert(numbers.end(), a.begin(), a.end());
    return numbers;
}

// A verb's two outputs, gathered.
struct VerbRun {
    std::ostringstream out;
    std::ostringstream err;
    VerbContext context() { return VerbContext{TILEWRIGHT_DATA_DIR, out, err, false, false}; }
};
