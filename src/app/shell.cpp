#include "app/shell.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/documents.h"
#include "app/editor.h"
#include "app/pass.h"
#include "app/recovery.h"
#include "files/file_kind.h"
#include "files/native_path.h"
#include "machine/frame_boundary.h"
#include "text/text.h"

namespace fs = std::filesystem;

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
    if (kit.display.document_state) {
        const bool unsaved =
            editor.shell.document_loaded && editor.document.edit.edits != editor.shell.saved_edits;
        kit.display.document_state(kit.display.context, editor.shell.texture_file, unsaved);
    }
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
