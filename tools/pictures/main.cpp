// Draws the editor's own pictures with the graphics kit and writes them as BMP
// files: the start picture with its palette, the button picture (toolbar, side
// panel and start menu pieces) and the small pictures (pointer, file list window
// buttons).
//
// Usage: make_pictures --data DATA_FOLDER --output PICS_FOLDER [--previews FOLDER]

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "document/palette_file.h"
#include "files/bmp.h"
#include "layout/picture_pieces.h"
#include "mapping.h"
#include "previews.h"

namespace fs = std::filesystem;

namespace {

// Takes the table four values at a time and hands each group to set_display_colour in its stored
// order. The bound tests the group's last value, so a table of 10 values would give two groups and
// leave the last two values unread.
DisplayColours colours_of(const PaletteTable& palette) {
    DisplayColours colours{};
    for (std::size_t e = 0; 4 * e + 3 < palette.size(); ++e) {
        set_display_colour(colours, palette[4 * e], palette[4 * e + 1], palette[4 * e + 2],
                           palette[4 * e + 3]);
    }
    return colours;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"make_pictures: draws the editor's pictures and writes them as BMP files"};
    std::string data;
    std::string output;
    std::string previews;
    app.add_option("--data", data, "the folder that holds pal256.pal")->required();
    app.add_option("--output", output, "the folder to write the pictures into")->required();
    app.add_option("--previews", previews, "also write PNG previews into this folder");
    CLI11_PARSE(app, argc, argv);

    const PaletteLoad palette = load_default_palette(data);
    if (!palette.ok) {
        std::cerr << "make_pictures: " << palette.error << '\n';
        return 1;
    }
    const DisplayColours defaults = colours_of(palette.palette);
    const Pictures made = make_pictures(defaults);
    // With 25 problems the first 20 are printed and then a line for the 5 more; with exactly 20
    // that last line is left out.
    constexpr std::size_t SHOWN = 20;
    for (std::size_t i = 0; i < made.problems.size() && i < SHOWN; ++i) {
        std::cerr << "make_pictures: " << made.problems[i] << '\n';
    }
    if (made.problems.size() > SHOWN) {
        std::cerr << "make_pictures: and " << made.problems.size() - SHOWN << " more\n";
    }
    // Stops before the output folder is touched, so pictures from an earlier run stay as they
    // were.
    if (!made.problems.empty()) return 1;

    std::error_code error;
    fs::create_directories(output, error);
    if (error) {
        std::cerr << "make_pictures: " << output << ": cannot be created: " << error.message()
                  << '\n';
        return 1;
    }
    const fs::path folder(output);
    // The three files are written while this list is built, before the first result is looked at.
    // A failed first write therefore does not hold back the other two, but only the first failure
    // is printed.
    for (const WriteResult& written : {
             write_bmp(folder / fs::path(START_PICTURE_FILE).filename(), made.start,
                       made.start_colours),
             write_bmp(folder / fs::path(BUTTON_PICTURE_FILE).filename(), made.buttons, defaults),
             write_bmp(folder / fs::path(SMALL_PICTURE_FILE).filename(), made.small, defaults),
         }) {
        if (!written.ok) {
            std::cerr << "make_pictures: " << written.error << '\n';
            return 1;
        }
    }
    // A failed preview gives exit code 1 even though the BMP files are already in place;
    // write_previews has printed the reason by then.
    if (!previews.empty() && !write_previews(previews, made, defaults)) return 1;
    return 0;
}
