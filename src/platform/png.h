#pragma once

#include <string>

#include "platform/kit.h"

// Writes a surface in the display colours as an 8-bit RGB PNG, through a
// temporary file; an empty text on success, else why it failed.
std::string write_png(const std::string& path, const Surface& surface,
                      const DisplayColours& colours);
