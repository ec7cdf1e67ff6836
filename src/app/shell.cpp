#include "app/shell.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/keys.h"
#include "canvas/frame.h"
#include "canvas/replay.h"
#include "canvas/tools.h"
#include "document/palette_file.h"
#include "document/texture_file.h"
#include "platform/files.h"
#include "ui/file_chooser.h"
#include "ui/navigation.h"
#include "ui/save_prompt.h"
#include "ui/screen.h"

namespace fs = std::filesystem;

namespace {

// A create or upgrade round trip that does not settle within this many loads
// means the file cannot be made readable; the user is told instead of looping.
constexpr int MAX_LOAD_ROUNDS = 3;

void report(const std::string& message) {
    std::cerr << "tilewright: " << message << '\n';
}

// The script ended (or a shot could not be written): the run ends at once, as
// after "no" in the save prompt. True when the run is over.
bool end_if_run_over(Editor& editor) {
    if (!run_over(editor.kit)) return false;
    if (editor.shell.flow != Flow::END) shut_down(editor, editor.kit.run_status);
    return true;
}

// The start, button and pointer pictures. The picture reader comes later; the
// start picture's layer is still shown once, as the design does while the
// toolbar pictures load, and the screen is then cleared.
void load_pictures(Editor& editor) {
    layer_copy(editor.kit, 9, 0);
    layer_clear(editor.kit, 0);
}

// The file cannot be used: say why and let the user choose another.
void choose_another(Editor& editor, const std::string& reason) {
    const std::optional<std::string> chosen = choose_texture_file(editor, reason);
    if (!chosen) return;  // the run has been shut down
    editor.shell.texture_file = *chosen;
    const WriteResult settings = write_settings(*chosen);
    if (!settings.ok) report(settings.error);
    editor.shell.flow = Flow::LOAD_DOCUMENT;
}

// Empty, or ended at once by the end-of-file mark: only the first byte is read,
// since the whole file is read right after when it does hold data.
bool holds_no_data(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // not readable: the reader reports it
    const int first = in.get();
    return first == std::char_traits<char>::eof() || first == '\x1a';
}

void release_document(Editor& editor) {
    Document& document = editor.document;
    TileTable names = std::move(document.tiles);  // the table lives for the whole run
    document = Document{};
    document.tiles = std::move(names);
}

}  // namespace

int run_editor(Editor& editor, const std::optional<std::string>& texture_argument) {
    start_up(editor, texture_argument);
    main_loop(editor);
    return editor.shell.exit_status;
}

void start_up(Editor& editor, const std::optional<std::string>& texture_argument) {
    // The texture file's folder is checked before the screen opens, so that a bad
    // path ends with its message and nothing written.
    if (texture_argument && !apply_command_line(*texture_argument)) {
        editor.shell.flow = Flow::END;
        editor.shell.exit_status = 1;
        return;
    }
    if (gfx_init(editor.kit, GFX_LAYERS, 0, 0) != 0) {
        const std::string text = gfx_error_text(editor.kit);
        gfx_shutdown(editor.kit);
        std::cerr << text << '\n';
        editor.shell.flow = Flow::END;
        editor.shell.exit_status = 1;
        return;
    }
    gfx_enter_vga(editor.kit);
    editor.shell.flow = Flow::LOAD_DOCUMENT;
}

bool apply_command_line(const std::string& argument) {
    const std::string path = native_path(argument);
    // The last separator, the final character excepted, splits folder and name; a
    // bare name stays in the current directory.
    const std::size_t split =
        path.size() > 1 ? path.find_last_of('/', path.size() - 2) : std::string::npos;
    std::string name = path;
    if (split != std::string::npos) {
        const std::string folder = path.substr(0, split + 1);
        name = path.substr(split + 1);
        std::error_code error;
        fs::current_path(folder, error);
        if (error) {
            report("cannot open the folder " + folder + ": " + error.message());
            return false;
        }
    }
    const WriteResult settings = write_settings(name);
    if (!settings.ok) {
        report(settings.error);
        return false;
    }
    return true;
}

void load_document(Editor& editor) {
    ShellState& shell = editor.shell;
    Document& document = editor.document;
    editor.ui.drawing_colour = 15;
    document.current_tile = 0;
    editor.view.scroll_mode = ScrollMode::INERTIAL;
    editor.view.background_shown = true;
    select_colour(editor, 15);

    load_pictures(editor);
    if (end_if_run_over(editor)) return;

    const std::optional<std::string> name = read_settings();
    if (!name) {
        switch_document(editor);
        return;
    }
    shell.texture_file = *name;

    if (!touch_file(shell.texture_file)) {
        choose_another(editor, shell.texture_file + ": cannot be created");
        return;
    }
    if (holds_no_data(shell.texture_file)) {
        create_document(editor);
        return;
    }
    const TextureRead read = read_texture_file(shell.texture_file, document,
                                               editor.kit.display_colours, shell.data_directory);
    if (!read.ok) {
        choose_another(editor, read.error);
        return;
    }
    shell.load_attempts = 0;
    shell.document_loaded = true;

    if (!shell.editor_started || document.stored_tile_count == 0) {
        new_untitled_tile(document);
    } else {
        open_tile(document, 0);
    }
    if (!shell.editor_started) {
        set_mouse_range(editor.kit.mouse, 2, 16, 320, 200);
        editor.ui.pointer_row_offset = 16;
        editor.ui.drawing_colour = 15;
        editor.view.origin_x = 1.0f;
        editor.view.origin_y = 1.0f;
        shell.editor_started = true;
        editor.ui.highlight_box = HighlightBox{};
        editor.ui.saved_highlight_box = HighlightBox{};
    }
    shell.flow = Flow::RUN;
}

void create_document(Editor& editor) {
    ShellState& shell = editor.shell;
    if (++shell.load_attempts > MAX_LOAD_ROUNDS) {
        shut_down(editor, 1);
        report(shell.texture_file + ": could not be made into a texture file");
        return;
    }
    PaletteLoad palette = load_default_palette(shell.data_directory);
    if (!palette.ok) {
        report(palette.error);
        shut_down(editor, 1);
        return;
    }
    Document& document = editor.document;
    release_document(editor);
    document.palette = std::move(palette.palette);
    document.stream = {END_MARKER};
    document.stored_tile_count = 0;
    document.empty_document = true;

    editor.requests.silent_save = true;
    shell.creating_document = true;
    if (!save_and_quit(editor)) {  // the write failed: nothing to load
        if (shell.flow != Flow::END) shut_down(editor, 1);
        return;
    }
    release_document(editor);
    shell.flow = Flow::LOAD_DOCUMENT;
}

void switch_document(Editor& editor) {
    ShellState& shell = editor.shell;
    if (shell.document_loaded) {
        editor.requests.silent_save = true;
        if (!save_and_quit(editor)) return;  // not written: stay with this document
    }
    const std::optional<std::string> chosen = choose_texture_file(editor, "");
    if (!chosen) return;
    shell.texture_file = *chosen;
    const WriteResult settings = write_settings(*chosen);
    if (!settings.ok) report(settings.error);
    release_document(editor);
    editor.ui.left_held = editor.ui.right_held = false;
    editor.drag = DragState{};
    shell.flow = Flow::LOAD_DOCUMENT;
}

void main_loop(Editor& editor) {
    for (;;) {
        switch (editor.shell.flow) {
            case Flow::END:
                return;
            case Flow::LOAD_DOCUMENT:
                editor.shell.flow = Flow::RUN;
                load_document(editor);
                break;
            case Flow::NEXT_PASS:
                editor.shell.flow = Flow::RUN;
                main_loop_pass(editor);
                break;
            case Flow::RUN:
                main_loop_pass(editor);
                break;
        }
    }
}

void main_loop_pass(Editor& editor) {
    if (end_if_run_over(editor)) return;
    pointer_step(editor);
    if (pass_abandoned(editor)) return;
    compose_frame(editor);
    if (end_if_run_over(editor) || pass_abandoned(editor)) return;
    dispatch_key(editor);
    if (pass_abandoned(editor)) return;
    editor.shell.key_buffer = read_key(editor.kit.keyboard);
    replay_tile(editor);
    apply_inertia(editor);
}

bool save_and_quit(Editor& editor) {
    ShellState& shell = editor.shell;
    Requests& requests = editor.requests;
    const bool asked = !requests.silent_save;
    if (asked) {
        ask_save_changes(editor);
        if (end_if_run_over(editor)) return false;
    }
    if (shell.prompt_cancelled) {
        shell.prompt_cancelled = false;
        return false;
    }
    if (asked && shell.prompt_answer == "no") {
        shut_down(editor, 0);
        return false;
    }
    if (!shell.creating_document && !store_current_tile(editor)) {
        // No name was given for the untitled tile: only the end of the run does that.
        end_if_run_over(editor);
        return false;
    }
    const WriteResult written = write_texture_file(shell.texture_file, editor.document);
    if (!written.ok) {
        // Nothing is lost: the old file stands and the editor stays open with the
        // document in memory, so the user can try again.
        report(written.error);
        requests.quit_request = false;
        requests.silent_save = false;
        shell.creating_document = false;
        return false;
    }
    requests.quit_request = false;
    shell.creating_document = false;
    if (requests.silent_save) {
        requests.silent_save = false;
        return true;
    }
    shut_down(editor, 0);
    return true;
}

void shut_down(Editor& editor, int status) {
    gfx_shutdown(editor.kit);
    editor.shell.flow = Flow::END;
    editor.shell.exit_status = status;
}
