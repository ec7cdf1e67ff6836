#include "app/load_pictures.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/editor.h"
#include "app/shell.h"
#include "files/bmp.h"
#include "files/resources.h"
#include "layout/picture_pieces.h"

namespace fs = std::filesystem;

namespace {

// A picture of the editor's own, found in the current directory first, then in
// the data directory; a picture that is missing or cut short is said in one line
// at start-up, and the editor opens with what could be read.
struct PictureLoader {
    const std::filesystem::path& data_directory;
    bool report_problems = false;  // the first load of a run says what is missing or short

    std::optional<fs::path> find(const char* name) const {
        std::optional<fs::path> path = find_resource(name, data_directory);
        if (!path && report_problems) {
            report(std::string(name) + ": not found in the current directory nor in " +
                   data_directory.string());
        }
        return path;
    }
    void told(const PictureRead& read) const {
        if (report_problems && !read.message.empty()) report(read.message);
    }
    void picture(const char* name, Surface& layer) const {
        if (const std::optional<fs::path> path = find(name)) told(read_bmp_picture(*path, layer));
    }
};

}  // namespace

bool load_pictures(Editor& editor) {
    Kit& kit = editor.kit;
    const PictureLoader loader{editor.shell.data_directory, !editor.shell.pictures_checked};
    editor.shell.pictures_checked = true;
    if (const std::optional<fs::path> start = loader.find(START_PICTURE_FILE)) {
        const PictureRead colours = read_bmp_palette(*start, kit.display_colours);
        const PictureRead pixels = read_bmp_picture(*start, kit.layers[LAYER_START_PICTURE]);
        loader.told(read_whole(colours) ? pixels : colours);
    }
    const bool going_on = present(kit, LAYER_START_PICTURE);
    loader.picture(BUTTON_PICTURE_FILE, kit.layers[LAYER_BUTTONS]);
    loader.picture(SMALL_PICTURE_FILE, kit.layers[LAYER_POINTER]);
    layer_clear(kit, LAYER_SCREEN);
    return going_on;
}
