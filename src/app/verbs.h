#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "export/check.h"
#include "export/gimp_palette.h"
#include "export/info.h"
#include "export/palette_set.h"
#include "export/render_verb.h"
#include "export/sheet.h"

// The command-line verbs beside the editor: `tilewright VERB ...` runs one of
// them and ends; `tilewright [options] [FILE.tex]` is still the editor.
struct VerbCommands {
    CLI::App* render = nullptr;
    CLI::App* sheet = nullptr;
    CLI::App* palette = nullptr;
    CLI::App* info = nullptr;
    CLI::App* check = nullptr;
    RenderOptions render_options;
    SheetOptions sheet_options;
    PaletteOptions palette_options;
    InfoOptions info_options;
    CheckOptions check_options;
    bool progress = false;
};

// Adds the verbs to the program's command line; their values land in `verbs`.
void add_verbs(CLI::App& app, VerbCommands& verbs);

// Says why the command line cannot be read: the one line that is wrong, after
// the verb it belongs to, and where the help is; gives status 2.
int report_usage_error(const CLI::App& app, const VerbCommands& verbs, const std::string& what);

// Refuses an argument that the editor would take as its texture file when it
// is a verb's name mistyped (within two edits of it, no file has that name,
// and it is neither a path nor a .tex name), so that no file is made of it:
// says so and gives status 2. Nothing when the argument is a file's name.
std::optional<int> refuse_mistyped_verb(const VerbCommands& verbs, const std::string& argument);

// Runs the verb the command line chose and gives its exit status; nothing when
// it chose the editor.
std::optional<int> run_verb(const CLI::App& app, const VerbCommands& verbs,
                            const std::filesystem::path& data_directory);
