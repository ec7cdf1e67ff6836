#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "export/render.h"
#include "export/verb_context.h"

// What a texture file holds, tile by tile, for a person or a build script.

struct TileInfo {
    int index = 0;
    std::string name;
    KindCounts kinds;
    Box box;            // the box record
    TileCanvas canvas;  // what its rendered picture covers
};

struct TextureInfo {
    std::string file;
    std::vector<TileInfo> tiles;
    int palette_entries = 0;
    bool earlier_version = false;
};

// One line a tile (index, name, actions by kind, box, picture), then the
// palette's entry count.
std::string info_text(const TextureInfo& info);
// The same as a JSON object.
std::string info_json_text(const TextureInfo& info);

// tilewright info FILE.tex [--json]; the file is only read.
struct InfoOptions {
    std::filesystem::path file;
    bool json = false;
};
int run_info(const InfoOptions& options, const VerbContext& context);
