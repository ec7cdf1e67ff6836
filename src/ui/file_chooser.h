#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "machine/kit.h"
#include "widgets/file_list.h"

// The start menu, over the start picture: make a new texture file, open one from
// the list of the current directory's texture files, a notice, and the directory.

constexpr const char* NO_TEXTURE_FILES = "No texture files in the directory";

enum MenuItem : int {
    ITEM_NEW_FILE = 0,
    ITEM_FILE_LIST = 1,
    ITEM_NOT_IMPLEMENTED = 2,
    ITEM_DIRECTORY = 3,
};
constexpr int MENU_ITEMS = 4;

// What the menu keeps from one use to the next; owned by the shell.
struct StartMenu {
    int menu_item = ITEM_NEW_FILE;  // the highlighted item
};

// Runs the menu until a texture file is chosen and returns its name; nothing
// when the program is to end instead (Escape, a closed window, the end of the
// script). `message`, when not empty, says
// why a choice is needed (a file that cannot be used) and shows in the message
// colour above the menu.
std::optional<std::string> choose_texture_file(Kit& kit, StartMenu& menu,
                                               const std::string& message,
                                               const std::filesystem::path& data_directory);

// The texture files of the current directory, read when the menu opens.
FileNameList read_file_listing();
// The current directory's absolute path.
std::string read_directory_text();
// The menu's colours: the start picture's, with colour 15 a light blue.
void set_menu_colours(DisplayColours& colours, const std::filesystem::path& data_directory);
