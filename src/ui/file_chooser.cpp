#include "ui/file_chooser.h"

#include <iostream>

// The start menu and its list of texture files come with the file chooser
// work. Until then there is no way to choose a file on the screen: the reason
// is said on standard error and the program ends with a non-zero status, so
// that nothing is opened, created or written over in its place.
MenuChoice choose_texture_file(Kit&, const std::string& reason) {
    std::cerr << "tilewright: "
              << (reason.empty() ? "no texture file named: start with tilewright FILE.tex" : reason)
              << '\n';
    return MenuChoice{std::nullopt, 1};
}
