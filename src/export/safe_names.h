#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tile names as file names. A tile name may hold any character, so it is made
// safe before it names a file: the file always lands in the folder it is
// written to, and two tiles never share a file.

// Every character outside letters, digits, '-', '_' and '.' becomes '_' (a
// character of several bytes becomes one '_'); a name of only points, or none
// at all, becomes "_". Long names are shortened so that the file system takes
// them.
std::string safe_file_stem(std::string_view tile_name);

// The names made unique in order: a name met before gets "-2", "-3", ... (the
// first number that is free). With ignore_case, names that differ only in the
// case of their letters count as the same, as a case-blind file system sees them.
std::vector<std::string> unique_names(const std::vector<std::string>& names, bool ignore_case);

// The file name of every tile, in file order: safe stems, made unique, with the
// extension (".png") added.
std::vector<std::string> tile_file_names(const std::vector<std::string>& tile_names,
                                         std::string_view extension);
