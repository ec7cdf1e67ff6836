#pragma once

#include <filesystem>

#include "mapping.h"

// PNGs of the pictures, of the screens they make and of those screens' edges
// close up, written into the folder; false when one could not be written.
bool write_previews(const std::filesystem::path& folder, const Pictures& made,
                    const DisplayColours& defaults);
