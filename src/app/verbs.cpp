/*
 * Defines the command-line verbs on a CLI11 parser and, after parsing, finds the one that was
 * chosen and runs it. add_verbs binds options to fields of VerbCommands and keeps a pointer to
 * each subcommand; once the parser has filled those fields, run_verb hands the matching options
 * struct to the verb's run function. report_usage_error and refuse_mistyped_verb read the same
 * pointers, so add_verbs has to come first. An empty optional from the latter or from run_verb
 * means that the command line is left to the editor.
 */
#include "app/verbs.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/native_path.h"
#include "text/text.h"

namespace {

// Every verb gets its own flag, but all of them write the one verbs.progress, so run_verb need not
// ask which verb was given it.
void add_progress_flag(CLI::App& verb, VerbCommands& verbs) {
    verb.add_flag("--progress", verbs.progress,
                  "show the progress line of a long run even when standard error is no terminal");
}

// The range is tested only on a value that was typed; without the option, jobs keeps the value its
// options struct starts with.
void add_jobs(CLI::App& verb, int& jobs) {
    verb.add_option("--jobs", jobs, "threads that draw the tiles (default: one a core)")
        ->check(CLI::Range(1, 1024));
}

// transparent is an optional because 0 is a valid palette index: an empty one says that the option
// was not given, which no number in 0-255 could say.
void add_transparent_and_scale(CLI::App& verb, std::optional<int>& transparent, int& scale) {
    verb.add_option("--transparent", transparent, "this palette index is transparent in the PNG")
        ->check(CLI::Range(0, 255));
    verb.add_option("--scale", scale, "enlarge by this many pixels a pixel (default 1)")
        ->check(CLI::Range(1, 64));
}

// "--size WxH" and "--repeat CxR": two whole numbers from 1 up.
void add_period_option(CLI::App& verb, const std::string& name, std::optional<Period>& period,
                       const std::string& description) {
    // The check runs before this callback, so the text stored here has already parsed once and
    // period ends up filled. The callback holds period by reference, so it must still exist when
    // the command line is parsed.
    verb.add_option_function<std::string>(
            name, [&period](const std::string& text) { period = parse_period(text); }, description)
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // For CLI11 an empty string from a validator means the value is accepted; other
                // text is the error message.
                return parse_period(text)
                           ? std::string()
                           : "expected two whole numbers such as 64x64, not " + safe_text(text);
            },
            "WxH"));
}

void add_size_and_wrap(CLI::App& verb, std::optional<Period>& size, bool& wrap) {
    add_period_option(verb, "--size", size,
                      "cut or pad each picture to WxH from its top-left corner (padding in colour "
                      "0, or the --transparent index)");
    // needs makes --wrap without --size a usage error, so a set wrap always comes with a period to
    // wrap at.
    verb.add_flag("--wrap", wrap,
                  "with --size: draw the tile wrapped at WxH, what crosses an edge coming back at "
                  "the opposite one, as the tiled view shows it")
        ->needs("--size");
}

// The editor's own options and FILE mean nothing to a verb.
bool editor_options_given(const CLI::App& app) {
    // These are the options of the top-level command only; what was given to a verb is counted in
    // that verb's own list and does not show up here.
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() > 0) return true;
    }
    return false;
}

// The verb the command line chose; nullptr for the editor.
const CLI::App* chosen_verb(const VerbCommands& verbs) {
    // The null test lets this run on a VerbCommands that add_verbs has not filled; the answer is
    // then the editor.
    for (const CLI::App* verb :
         {verbs.render, verbs.sheet, verbs.palette, verbs.info, verbs.check}) {
        if (verb != nullptr && verb->parsed()) return verb;
    }
    return nullptr;
}

// The optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours, each one edit ("rendr" is one from "render").
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b. The extra
    // row and column stand for an empty prefix, which is i deletions or j insertions away.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of neighbours costs one edit on top of the prefixes before both characters.
            // For "hseet" and "sheet" at i = 2, j = 2 this gives d[0][0] + 1 = 1, where two
            // substitutions would give 2; the equal rest adds nothing.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The name is matched with its dashes, as in "--scale", and an option that exists but was not
// typed does not count.
bool option_given(const CLI::App& app, const std::string& name) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->check_name(name) && option->count() > 0) return true;
    }
    return false;
}

// The largest distance still taken for a typing slip. Raising it refuses more new file names: at
// 2, "inbox" is already refused as a slip for "info" (b becomes f, x goes) unless a file has that
// name.
constexpr std::size_t MISTYPED_EDITS = 2;

// Case is ignored, so HOUSE.TEX counts. A bare ".tex" does not, since std::filesystem sees a
// leading dot as part of the name and finds no extension.
bool is_tex_name(const std::string& argument) {
    std::string extension = std::filesystem::path(argument).extension().string();
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 have where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".tex";
}

// A file name given to a verb reads a backslash as a folder separator, as the
// editor reads the names it is given.
CLI::Option* as_file_name(CLI::Option* option) {
    // The transform works on the typed text before it is converted to the field's type, and on
    // each name of an option that takes several. The option is returned so that calls such as
    // required() can follow.
    return option->transform([](std::string name) { return native_path(name); });
}

void add_palette_source(CLI::App& verb, std::filesystem::path& palette) {
    as_file_name(verb.add_option("--palette", palette,
                                 "draw with this palette (.gpl, .pal, .hex, or an indexed PNG or "
                                 "BMP) in place of the file's; the file is not touched"));
}

}  // namespace

// CLI11 keeps references to the fields of verbs, so verbs must stay at the same address until
// parsing is done. The subcommands belong to app, and the pointers stored here are valid only as
// long as it lives.
void add_verbs(CLI::App& app, VerbCommands& verbs) {
    RenderOptions& render = verbs.render_options;
    verbs.render = app.add_subcommand("render", "draw tiles as 8-bit indexed PNG files");
    as_file_name(verbs.render->add_option("file", render.file, "the texture file (.tex)"))
        ->required();
    // An option bound to a list would otherwise take all the words that follow: in "render --tile
    // roof house.tex" the file name would become a second tile. With extra arguments off, each
    // --tile takes one name.
    verbs.render->add_option("--tile", render.tiles, "a tile to draw, by name; may be given again")
        ->allow_extra_args(false);
    // Both together are a usage error, but giving neither passes the parser, so run_render has to
    // deal with that case.
    verbs.render->add_flag("--all", render.all, "draw every tile")->excludes("--tile");
    as_file_name(
        verbs.render->add_option("-o,--output", render.directory,
                                 "the folder the PNG files go to (default: the current one)"));
    add_transparent_and_scale(*verbs.render, render.transparent, render.scale);
    add_jobs(*verbs.render, render.jobs);
    add_size_and_wrap(*verbs.render, render.size, render.wrap);
    add_period_option(*verbs.render, "--repeat", render.repeat,
                      "write the picture repeated C across and R down (CxR), a seam check");
    add_palette_source(*verbs.render, render.palette);
    // The option is kept in a variable so that --every can name it below; --every without --steps
    // is then refused by the parser.
    CLI::Option* steps = as_file_name(verbs.render->add_option(
        "--steps", render.steps, "an animated GIF of the one tile being made, action by action"));
    verbs.render
        ->add_option("--every", render.every,
                     "actions a frame of --steps (default: at most 200 frames)")
        ->check(CLI::Range(1, 1000000))
        ->needs(steps);
    as_file_name(verbs.render->add_option(
        "--tsx", render.tsx,
        "also write a Tiled tileset (TSX) of the pictures written, each tile its own image"));
    add_progress_flag(*verbs.render, verbs);
    verbs.render->footer("Example: tilewright render house.tex --all -o tiles\n");

    SheetOptions& sheet = verbs.sheet_options;
    verbs.sheet = app.add_subcommand(
        "sheet", "pack all tiles into one indexed PNG, with a JSON atlas (hash layout) beside it");
    as_file_name(verbs.sheet->add_option("file", sheet.file, "the texture file (.tex)"))
        ->required();
    as_file_name(verbs.sheet->add_option("-o,--output", sheet.output,
                                         "the sheet SHEET.png; SHEET.json beside it"))
        ->required();
    verbs.sheet->add_option("--columns", sheet.columns, "tiles a row (default: a square count)")
        ->check(CLI::Range(1, 65536));
    // Two spellings of one option: both write padding, and either name finds it in option_given.
    verbs.sheet
        ->add_option("--padding,--spacing", sheet.padding, "pixels between tiles (default 0)")
        ->check(CLI::Range(0, 4096));
    verbs.sheet->add_option("--margin", sheet.margin, "pixels around all tiles (default 0)")
        ->check(CLI::Range(0, 4096));
    add_transparent_and_scale(*verbs.sheet, sheet.transparent, sheet.scale);
    add_jobs(*verbs.sheet, sheet.jobs);
    add_size_and_wrap(*verbs.sheet, sheet.size, sheet.wrap);
    add_palette_source(*verbs.sheet, sheet.palette);
    as_file_name(verbs.sheet->add_option(
        "--tsx", sheet.tsx,
        "also write a Tiled tileset (TSX) of the sheet; needs --size, and --columns keeps a map's "
        "tiles in place as the file grows"));
    add_progress_flag(*verbs.sheet, verbs);
    verbs.sheet->footer("Example: tilewright sheet house.tex -o atlas/house.png --padding 2\n");

    PaletteOptions& palette = verbs.palette_options;
    verbs.palette = app.add_subcommand(
        "palette", "write the palette as a GIMP palette file, or set it from a palette source");
    as_file_name(verbs.palette->add_option("file", palette.file, "the texture file (.tex)"))
        ->required();
    // gpl and set are kept for the rules between them further down: the two exclude each other,
    // and --remap needs --set.
    CLI::Option* gpl = as_file_name(
        verbs.palette->add_option("--gpl", palette.gpl, "the GIMP palette file to write"));
    CLI::Option* set = as_file_name(verbs.palette->add_option(
        "--set", palette.set,
        "replace the file's palette with SOURCE: a GIMP palette (.gpl), a palette file (.pal, "
        "levels 0-63), a hex list (.hex, RRGGBB a line), or the colour table of an indexed PNG "
        "or 8-bit BMP; the kind is told from the content. Fewer than 256 colours set the first "
        "entries and keep the others. 8-bit channels become the level 0-63 whose display "
        "channel (v << 2 | v >> 4) is nearest, so --gpl gives them back within 2. The tiles "
        "keep their colour indices (a palette swap)"));
    // The exclusion holds whichever comes first on the command line, which lets run_verb choose
    // between writing and setting by looking at set alone.
    gpl->excludes(set);
    verbs.palette
        ->add_flag("--remap", palette.remap,
                   "with --set: give every action the nearest colour of the new palette to the "
                   "one it had, by the redmean distance; colours in use stay apart, and none "
                   "but 0 becomes 0")
        ->needs(set);
    add_progress_flag(*verbs.palette, verbs);
    verbs.palette->footer(
        "Example: tilewright palette house.tex --gpl house.gpl\n"
        "Example: tilewright palette --set game.gpl house.tex --remap\n");

    InfoOptions& info = verbs.info_options;
    verbs.info = app.add_subcommand(
        "info", "list the tiles (index, name, actions by kind, box) and the palette's size");
    as_file_name(verbs.info->add_option("file", info.file, "the texture file (.tex)"))->required();
    verbs.info->add_flag("--json", info.json, "the same as JSON");
    add_progress_flag(*verbs.info, verbs);
    verbs.info->footer("Example: tilewright info house.tex --json\n");

    verbs.check = app.add_subcommand(
        "check", "tell whether texture files can be read; writes nothing, upgrades nothing");
    // The positional takes a list, and required() asks for at least one name, so a bare "check" is
    // a usage error.
    as_file_name(
        verbs.check->add_option("files", verbs.check_options.files, "the texture files (.tex)"))
        ->required();
    add_progress_flag(*verbs.check, verbs);
    verbs.check->footer("Example: tilewright check tiles/*.tex\n");
}

// The part of `what` before its first colon is taken as the option at fault; a message without a
// colon is taken whole and then normally matches no option, which leaves the verb named.
int report_usage_error(const CLI::App& app, const VerbCommands& verbs, const std::string& what) {
    const CLI::App* verb = chosen_verb(verbs);
    // "--scale: ..." given before a verb is about the editor's option, not the verb's.
    const std::string option = what.substr(0, what.find(':'));
    // The verb is dropped from the message only if the option was given to the editor and not to
    // the verb. If both were given it, the verb stays named.
    if (verb != nullptr && option.starts_with('-') && option_given(app, option) &&
        !option_given(*verb, option)) {
        verb = nullptr;
    }
    std::cerr << "tilewright" << (verb != nullptr ? " " + verb->get_name() : std::string()) << ": "
              << safe_text(what) << '\n'
              << HELP_POINTER;
    return VERB_USAGE;
}

std::optional<int> refuse_mistyped_verb(const VerbCommands& verbs, const std::string& argument) {
    // A path, a texture file's name and a name a file already has are meant as files.
    if (argument.find_first_of("/\\") != std::string::npos || is_tex_name(argument)) {
        return std::nullopt;
    }
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a file
    // of that name. The error_code form does not throw; a failed look-up counts as no such file.
    if (std::filesystem::exists(std::filesystem::symlink_status(argument, error))) {
        return std::nullopt;
    }
    const CLI::App* nearest = nullptr;
    // Starting one above the limit lets a distance of 2 win and a distance of 3 lose. As the
    // comparison is strict, the earlier verb in the list wins a tie.
    std::size_t nearest_edits = MISTYPED_EDITS + 1;
    for (const CLI::App* verb :
         {verbs.render, verbs.sheet, verbs.palette, verbs.info, verbs.check}) {
        if (verb == nullptr) continue;
        const std::size_t edits = edit_distance(argument, verb->get_name());
        if (edits < nearest_edits) {
            nearest = verb;
            nearest_edits = edits;
        }
    }
    // No verb is close enough, so the argument goes on to the editor as a file name.
    if (nearest == nullptr) return std::nullopt;
    const std::string name = safe_text(argument);
    std::cerr << "tilewright: unknown command '" << name << "'; did you mean '"
              << nearest->get_name() << "'?\n"
              << "Run with --help for more information, or give a new file of that name as ./"
              << name << ".\n";
    return VERB_USAGE;
}

std::optional<int> run_verb(const CLI::App& app, const VerbCommands& verbs,
                            const std::filesystem::path& data_directory) {
    const CLI::App* chosen = chosen_verb(verbs);
    if (chosen == nullptr) return std::nullopt;
    // The verb would ignore these values, so the run stops with a usage error before any work is
    // done.
    if (editor_options_given(app)) {
        std::cerr << "tilewright " << chosen->get_name()
                  << ": the editor's options and texture file do not go with a verb\n"
                  << HELP_POINTER;
        return VERB_USAGE;
    }
    // Standard error is what is asked about, since progress goes there; sending standard output to
    // a file or a pipe does not switch it off.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    // Progress and terminal are passed apart: with --progress and standard error sent to a file,
    // the first is true and the second false.
    const VerbContext context{data_directory, std::cout, std::cerr, verbs.progress || terminal,
                              terminal};
    if (chosen == verbs.render) return run_render(verbs.render_options, context);
    if (chosen == verbs.sheet) return run_sheet(verbs.sheet_options, context);
    if (chosen == verbs.palette) {
        // Without --set this is run_palette, also when --gpl was not given either.
        return verbs.palette_options.set.empty() ? run_palette(verbs.palette_options, context)
                                                 : run_palette_set(verbs.palette_options, context);
    }
    if (chosen == verbs.info) return run_info(verbs.info_options, context);
    // chosen_verb returns one of five pointers and four have been ruled out, so only check is
    // left.
    return run_check(verbs.check_options, context);
}
