#pragma once

#include <optional>
#include <string>

#include "platform/kit.h"

// What the start menu ended with: the texture file chosen, or the end of the
// program with its exit status.
struct MenuChoice {
    std::optional<std::string> chosen_file_name;
    int exit_status = 0;
};

// The start menu: lets the user choose the texture file to load. `reason`, when
// not empty, says why a choice is needed (a file that could not be read).
MenuChoice choose_texture_file(Kit& kit, const std::string& reason);
