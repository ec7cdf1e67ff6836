#pragma once

#include <filesystem>
#include <string>

struct UpgradeResult {
    bool ok = false;
    std::string error;  // names the file and the line, or the palette file
};

// Rewrites a texture file of the earlier version (14 palette entries) with a
// 256-entry palette, through the working copy "buffer.tex" beside it. The old
// file is replaced only when the whole copy was written; on any failure it is
// left untouched and "buffer.tex" removed.
UpgradeResult upgrade_texture_file(const std::filesystem::path& file,
                                   const std::filesystem::path& data_directory);
