#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct UpgradeResult {
    bool ok = false;
    std::string error;  // names the file and the line, or the palette file
    std::string text;   // the upgraded file's bytes
};

// The text of a texture file of the earlier version (14 palette entries) with a
// 256-entry palette: its tile records as they were read (a number between tiles
// dropped), entry 0, the old entries renumbered from 1, and entries 15 to 255 of
// "pal256.pal". Touches no file but the palette file it reads.
UpgradeResult upgrade_texture_text(std::string_view bytes, const std::string& name,
                                   const std::filesystem::path& data_directory);

// Upgrades the file in place through the atomic write: on any failure the old
// file is left as it was; no working copy is ever made. The first form takes the
// bytes already read from it.
UpgradeResult upgrade_texture_file(const std::filesystem::path& file, std::string_view bytes,
                                   const std::filesystem::path& data_directory);
UpgradeResult upgrade_texture_file(const std::filesystem::path& file,
                                   const std::filesystem::path& data_directory);
