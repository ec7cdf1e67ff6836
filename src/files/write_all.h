#pragma once

#include <string_view>

// Writes every byte to the descriptor, going on after an interrupted or short
// write: 0, or the errno of the write that failed (EIO when nothing could be
// written).
int write_all(int fd, std::string_view bytes);
