#include "app/shell.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/editor.h"
#include "app/pass.h"
#include "app/pictures.h"
#include "app/recovery.h"
#include "document/palette_file.h"
#include "document/texture_file.h"
#include "files/atomic_write.h"
#include "files/file_kind.h"
#include "files/native_path.h"
#include "files/read_file.h"
#include "machine/frame_boundary.h"
#include "text/text.h"
#include "ui/file_chooser.h"
#include "ui/navigation.h"
#include "ui/save_prompt.h"

namespace fs = std::filesystem;

namespace {

// A create or upgrade round trip that does not settle within this many loads
// means the file cannot be made readable; the user is told instead of looping.
constexpr int MAX_LOAD_ROUNDS = 3;

// The pointer's range when the editor starts, until the interface sets its own
// in the first frame, and the offset of the pointer rows.
constexpr int EDITOR_RANGE_X1 = 2, EDITOR_RANGE_Y1 = 16, EDITOR_RANGE_X2 = 320,
              EDITOR_RANGE_Y2 = 200;
constexpr int POINTER_ROW_OFFSET = 16;

// The texture file chosen on the command line or in the start menu becomes the
// current one and is written into the settings file; a settings file that
// cannot be written is reported and the editor goes on with the file chosen.
void remember_texture_file(Editor& editor, const std::string& name) {
    editor.shell.texture_file = name;
    const WriteResult settings = write_settings(name);
    if (!settings.ok) report(settings.error);
}

// Why a name, of the kind check_file found, can never be a texture file (a
// folder, a FIFO, a device, a file that cannot be read); empty when it can be
// one, or does not exist yet.
std::string texture_file_problem(const std::string& name, const FileCheck& check) {
    switch (check.kind) {
        case FileKind::MISSING:
            if (!name.empty() && name.back() == '/') return "is a folder name";
            return {};
        case FileKind::FOLDER:
        case FileKind::OTHER:
            return check.reason;
        case FileKind::REGULAR:
            break;
    }
    const std::string why = why_unreadable(name);
    return why.empty() ? std::string() : "cannot be read: " + why;
}

// The start menu: the name chosen becomes the current texture file and is
// remembered; false when the program is to end instead (it has been shut down:
// Escape or a closed window end it with status 0 and write nothing).
bool choose_and_remember(Editor& editor, const std::string& reason) {
    const std::optional<std::string> chosen =
        choose_texture_file(editor.kit, editor.start_menu, reason, editor.shell.data_directory);
    if (!chosen) {  // when the run ended there instead, the main loop ends it with its status
        shut_down(editor, 0);
        return false;
    }
    remember_texture_file(editor, *chosen);
    editor.shell.load_attempts = 0;  // a new choice is a new load
    // The click that chose the file is used up: its release draws nothing in the editor.
    editor.ui.pointer.left_held = editor.ui.pointer.right_held = false;
    editor.drag = DragState{};
    editor.drag.wait_for_release = true;
    return true;
}

// The file cannot be used: say why in the start menu and let the user choose another.
void choose_another(Editor& editor, const std::string& reason) {
    report(reason);
    if (choose_and_remember(editor, reason)) editor.shell.flow = Flow::LOAD_DOCUMENT;
}

// Commits the tile being edited and writes the texture file. A write that fails
// keeps the old file and the document in memory, so the user can try again; so
// does an untitled tile whose name the user declined to give.
bool commit_and_write(Editor& editor) {
    switch (store_current_tile(editor.kit, editor.document)) {
        case StoreOutcome::STORED:
            break;
        case StoreOutcome::CANCELLED:
            show_notice(editor.ui.notice, "Not saved: the tile has no name");
            return false;
        case StoreOutcome::ENDED:
            return false;
    }
    const WriteResult written = write_texture_file(editor.shell.texture_file, editor.document);
    if (!written.ok) {
        report(written.error);
        show_notice(editor.ui.notice, "Not saved: " + written.error);
        return false;
    }
    editor.shell.saved_edits = editor.document.edit.edits;
    return true;
}

// An old file whose upgrade could not be written over it is open upgraded in
// memory only: the user is told at once, on the screen too, that it cannot be
// saved (a save fails as the upgrade did, with its notice).
void say_opened_read_only(Editor& editor, const std::string& write_error) {
    const std::string& name = editor.shell.texture_file;
    std::string why = write_error;
    if (why.starts_with(name + ": ")) why.erase(0, name.size() + 2);
    const std::string message = name + ": an old file that cannot be upgraded on disk (" + why +
                                "): opened read-only; saving it is refused";
    report(message);
    show_notice(editor.ui.notice, message);
}

void release_document(Editor& editor) {
    Document& document = editor.document;
    TileTable names = std::move(document.tiles);  // the table lives for the whole run
    const std::uint64_t revision = document.edit.revision + 1;
    document = Document{};
    document.tiles = std::move(names);
    document.edit.revision = revision;
}

}  // namespace

void report(const std::string& message) {
    // Messages quote names and file content: they reach the terminal in the safe form.
    std::cerr << "tilewright: " << safe_text(message) << '\n';
}

int run_editor(Editor& editor, const std::optional<std::string>& texture_argument) {
    start_up(editor, texture_argument);
    main_loop(editor);
    return editor.shell.exit_status;
}

void start_up(Editor& editor, const std::optional<std::string>& texture_argument) {
    // The argument is checked before the screen opens, so that a name that can
    // never be a texture file ends with its reason and nothing written.
    std::optional<std::string> named;
    if (texture_argument) {
        named = apply_command_line(*texture_argument);
        if (!named) {
            editor.shell.flow = Flow::END;
            editor.shell.exit_status = 1;
            return;
        }
    }
    if (gfx_init(editor.kit, OFF_SCREEN_LAYERS, 0, 0) != 0) {
        const std::string text = gfx_error_text(editor.kit);
        gfx_shutdown(editor.kit);
        std::cerr << text << '\n';
        editor.shell.flow = Flow::END;
        editor.shell.exit_status = 1;
        return;
    }
    gfx_enter_vga(editor.kit);
    // Remembered only now that the screen is open.
    if (named) remember_texture_file(editor, *named);
    editor.shell.flow = Flow::LOAD_DOCUMENT;
}

std::optional<std::string> apply_command_line(const std::string& argument) {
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
            return std::nullopt;
        }
    }
    const std::string problem = texture_file_problem(name, check_file(name));
    if (!problem.empty()) {
        report(argument + ": " + problem);
        return std::nullopt;
    }
    return name;
}

void load_document(Editor& editor) {
    ShellState& shell = editor.shell;
    Document& document = editor.document;
    editor.ui.drawing_colour = COLOUR_TEXT;
    document.current_tile = 0;
    editor.view.scroll_mode = ScrollMode::INERTIAL;
    editor.background.background_shown = true;
    select_colour(editor.ui, COLOUR_TEXT);

    if (!load_pictures(editor)) return;

    if (shell.texture_file.empty()) {
        const std::optional<std::string> name = read_settings();
        if (!name) {
            switch_document(editor);
            return;
        }
        shell.texture_file = *name;
    }
    const FileCheck check = check_file(shell.texture_file);
    const std::string problem = texture_file_problem(shell.texture_file, check);
    if (!problem.empty()) {
        choose_another(editor, shell.texture_file + ": " + problem);
        return;
    }
    if (check.kind == FileKind::MISSING && !touch_file(shell.texture_file)) {
        choose_another(editor, shell.texture_file + ": cannot be created: " + std::strerror(errno));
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
    shell.saved_edits = document.edit.edits;
    if (!read.upgrade_not_written.empty()) say_opened_read_only(editor, read.upgrade_not_written);

    if (!shell.editor_started || document.stored_tile_count == 0) {
        new_untitled_tile(document);
    } else {
        open_tile(document, 0);
    }
    if (!shell.editor_started) {
        set_mouse_range(editor.kit.mouse, EDITOR_RANGE_X1, EDITOR_RANGE_Y1, EDITOR_RANGE_X2,
                        EDITOR_RANGE_Y2);
        editor.ui.pointer.row_offset = POINTER_ROW_OFFSET;
        editor.ui.drawing_colour = COLOUR_TEXT;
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
        shell.load_attempts = 0;
        choose_another(editor, shell.texture_file + ": could not be made into a texture file");
        return;
    }
    PaletteLoad palette = load_default_palette(shell.data_directory);
    if (!palette.ok) {  // a new file cannot be made, but another may still be opened
        choose_another(editor, shell.texture_file + ": cannot be made: " + palette.error);
        return;
    }
    Document& document = editor.document;
    release_document(editor);
    document.palette = std::move(palette.palette);
    document.stream = {END_MARKER};
    document.stored_tile_count = 0;
    document.empty_document = true;

    // A brand-new file: written as it is, with no tile to commit first.
    const WriteResult written = write_texture_file(shell.texture_file, document);
    if (!written.ok) {  // nothing to load: another file may be chosen
        release_document(editor);
        choose_another(editor, written.error);
        return;
    }
    release_document(editor);
    shell.flow = Flow::LOAD_DOCUMENT;
}

void switch_document(Editor& editor) {
    ShellState& shell = editor.shell;
    if (shell.document_loaded && !save_document(editor)) return;  // stay with this document
    if (!choose_and_remember(editor, "")) return;
    release_document(editor);
    shell.flow = Flow::LOAD_DOCUMENT;
}

void main_loop(Editor& editor) {
    PointerStep pointer = PointerStep::TAKEN;
    while (editor.shell.flow != Flow::END) main_loop_turn(editor, pointer);
}

void main_loop_turn(Editor& editor, PointerStep& pointer) {
    Kit& kit = editor.kit;
    const long long frames_before = kit.frames_presented;
    switch (editor.shell.flow) {
        case Flow::END:
            return;
        case Flow::LOAD_DOCUMENT:
            editor.shell.flow = Flow::RUN;
            load_document(editor);
            break;
        case Flow::NEXT_PASS:
            editor.shell.flow = Flow::RUN;
            main_loop_pass(editor, pointer);
            break;
        case Flow::RUN:
            main_loop_pass(editor, pointer);
            break;
    }
    // A pass that showed no frame still takes the window's input and the
    // signals, and the next one shows its frame before the pointer acts again.
    const bool shown = kit.frames_presented != frames_before;
    if (!shown) frame_boundary(kit, FrameKind::NOT_SHOWN);
    pointer = shown ? PointerStep::TAKEN : PointerStep::LEFT_OUT;
    // Every way the run can end leads here: the boundary said so, whichever loop
    // passed it, and each loop left on that answer.
    if (run_over(kit)) end_run(editor);
}

void save_and_quit(Editor& editor) {
    const PromptAnswer answer = ask_save_changes(editor.kit, editor.ui.pointer);
    // A click that answered the prompt is used up: no drawing starts from it.
    editor.drag.wait_for_release = true;
    if (answer == PromptAnswer::CANCELLED) return;
    if (answer == PromptAnswer::NO) {
        shut_down(editor, 0);
        return;
    }
    if (commit_and_write(editor)) shut_down(editor, 0);
}

bool save_document(Editor& editor) {
    return commit_and_write(editor);
}

void end_run(Editor& editor) {
    // Work that could be kept nowhere makes the run a failure, whatever ended it.
    const bool kept = editor.kit.terminating_signal == 0 || keep_unsaved_work(editor);
    shut_down(editor, kept ? editor.kit.run_status : 1);
}

void shut_down(Editor& editor, int status) {
    gfx_shutdown(editor.kit);
    editor.shell.flow = Flow::END;
    editor.shell.exit_status = status;
}
