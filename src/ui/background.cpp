/*
 * Loads a picture to trace over and lays it under the next replay. The dialog turns the typed
 * entry into a file name, tries the BMP reader on a copy of the background layer and then the
 * general picture reader, and replaces the layer only once a read has succeeded. Truecolour pixels
 * are also kept in the shared state with the display colours they were mapped in, so that the
 * laying step can map them again after a palette change.
 */
#include "ui/background.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "files/bmp.h"
#include "files/file_kind.h"
#include "files/native_path.h"
#include "files/picture_read.h"
#include "widgets/dialogs.h"
#include "widgets/text_input.h"

namespace {

// Each text with the length shown, trailing blanks included.
constexpr std::array<const char*, 6> HELP_LINES{
    "This function allows you to load a", "bmp file that will be shown in the",
    "background of this editor. You    ", "will then be able to trace the    ",
    "image. This is quite useful       ", "Enter the path and/or filename of",
};
// The six help lines run from y 30 to y 80, so the prompt at y 90 reads on from the last of them.
constexpr int HELP_X = 26, HELP_Y = 30, HELP_LINE_HEIGHT = 10;
constexpr const char* PICTURE_PROMPT = "a 256 color bmp file";
constexpr int PICTURE_X = 26, PICTURE_Y = 90;
constexpr const char* PICTURE_EXTENSION = ".bmp";
constexpr const char* SECOND_EXTENSION = ".png";
constexpr std::array<std::string_view, 4> PICTURE_EXTENSIONS{".bmp", ".png", ".jpg", ".jpeg"};

bool has_picture_extension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(PICTURE_EXTENSIONS.begin(), PICTURE_EXTENSIONS.end(), extension) !=
           PICTURE_EXTENSIONS.end();
}

// The file the entry names: as typed when it ends in a picture's extension;
// otherwise with ".bmp" in place of any extension, or ".png" when only that
// file exists.
std::optional<std::string> picture_name(const std::string& entry) {
    const std::string typed = native_path(entry);
    const std::size_t first = typed.find_first_not_of(' ');
    const std::size_t last = typed.find_last_not_of(' ');
    // Only the blanks around the name are dropped: " Cat.PNG " gives first 1, last 7 and the name
    // "Cat.PNG", its case kept. An entry of blanks alone skips this step.
    if (first != std::string::npos) {
        const std::string name = typed.substr(first, last - first + 1);
        if (has_picture_extension(name)) return name;
    }
    const std::optional<std::string> bmp = name_with_extension(entry, PICTURE_EXTENSION);
    // Any kind but MISSING settles the choice, so an existing .bmp wins over a .png of the same
    // name.
    if (!bmp || check_file(*bmp).kind != FileKind::MISSING) return bmp;
    const std::optional<std::string> png = name_with_extension(entry, SECOND_EXTENSION);
    return png && check_file(*png).kind != FileKind::MISSING ? png : bmp;
}

// The picture's top-left part that the screen shows, the rest of the layer
// colour 0.
template <typename Pixel>
std::vector<Pixel> screen_part(const std::vector<Pixel>& pixels, int width, int height) {
    const int shown_width = std::min(width, SCREEN_WIDTH);
    const int shown_height = std::min(height, SCREEN_HEIGHT);
    std::vector<Pixel> part;
    part.reserve(static_cast<std::size_t>(shown_width) * shown_height);
    for (int y = 0; y < shown_height; ++y) {
        // Rows lie the full picture width apart in the source but shown_width apart in the result:
        // in a 400x300 picture, row 1 starts at 400 and lands at 320.
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        part.insert(part.end(), row, row + shown_width);
    }
    return part;
}

// The size must already be cut to the screen, and indices must hold width times height entries,
// row by row.
Surface layer_of(const std::vector<uint8_t>& indices, int width, int height) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixel_put(layer, x, y, indices[static_cast<std::size_t>(y) * width + x]);
        }
    }
    return layer;
}

void map_traced_colours(Kit& kit, TracedColours& traced) {
    // The colours are noted together with the mapping, since lay_background compares them to
    // decide whether the layer is out of date.
    traced.mapped_with = kit.display_colours;
    kit.layers[LAYER_BACKGROUND] =
        layer_of(nearest_colours(kit.display_colours, traced.pixels), traced.width, traced.height);
}

// How a picture of another size than the screen's was placed, and how its
// colours were taken.
std::string placement_notice(const std::string& name, const PictureFile& picture) {
    const bool fits = picture.width == SCREEN_WIDTH && picture.height == SCREEN_HEIGHT;
    if (fits && picture.indexed) return {};
    std::string notice =
        name + ": " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    if (picture.width > SCREEN_WIDTH || picture.height > SCREEN_HEIGHT) {
        notice += ", cut to its top-left 320x200";
    } else if (!fits) {
        notice += ", smaller than the screen: at the top-left";
    }
    if (!picture.indexed) notice += ", in the document's nearest colours";
    return notice;
}

}  // namespace

std::string load_background_dialog(Kit& kit, BackgroundState& background) {
    Surface& frame = kit.layers[LAYER_FRAME];
    for (std::size_t i = 0; i < HELP_LINES.size(); ++i) {
        text_draw(frame, HELP_LINES[i], HELP_X, HELP_Y + HELP_LINE_HEIGHT * static_cast<int>(i),
                  COLOUR_TEXT);
    }
    const std::optional<std::string> entry = text_input(kit, PICTURE_PROMPT, PICTURE_X, PICTURE_Y);
    if (!entry) return {};
    const std::optional<std::string> name = picture_name(*entry);
    if (!name) return {};
    // A 320x200 256-colour BMP is read as it always was. Others are read aside
    // first: a picture that cannot be read whole leaves layer 4 as it was.
    Surface picture = kit.layers[LAYER_BACKGROUND];
    if (read_whole(read_bmp_picture(*name, picture))) {
        kit.layers[LAYER_BACKGROUND] = std::move(picture);
        // Dropping the former truecolour pixels keeps lay_background from mapping them over this
        // picture at the next palette change.
        background.traced = TracedColours{};
        background.background_loaded = true;
        return {};
    }
    const PictureFile file = read_picture_file(*name);
    if (!file.ok) return file.error;
    if (file.indexed) {
        kit.layers[LAYER_BACKGROUND] =
            layer_of(screen_part(file.indices, file.width, file.height),
                     std::min(file.width, SCREEN_WIDTH), std::min(file.height, SCREEN_HEIGHT));
        background.traced = TracedColours{};
    } else {
        TracedColours traced;
        traced.width = std::min(file.width, SCREEN_WIDTH);
        traced.height = std::min(file.height, SCREEN_HEIGHT);
        traced.pixels = screen_part(file.pixels, file.width, file.height);
        // Mapping comes before the move, which takes the pixels out of the local object.
        map_traced_colours(kit, traced);
        background.traced = std::move(traced);
    }
    background.background_loaded = true;
    return placement_notice(*name, file);
}

void lay_background(Kit& kit, BackgroundState& background) {
    if (!background.background_shown || !background.background_loaded) return;
    TracedColours& traced = background.traced;
    // An indexed picture has no pixels here and is copied as it is. A palette change while the
    // background is hidden is caught up when it is next laid.
    if (!traced.pixels.empty() && traced.mapped_with != kit.display_colours) {
        map_traced_colours(kit, traced);
    }
    copy_in_bands(kit.layers[LAYER_BACKGROUND], kit.layers[LAYER_FRAME]);
}
