/*
 * Parses the command line, lets a verb take over if one was given, and otherwise prepares one
 * Editor and hands it to run_editor, whose result becomes the exit status. Parsing fills a Launch,
 * which then decides the input script, the recorder and the display put on the editor's kit. A bad
 * option, a refused script or a recording that cannot be made returns before a display is chosen,
 * so no window opens for it.
 */
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/editor.h"
#include "app/recording.h"
#include "app/shell.h"
#include "app/verbs.h"
#include "files/resources.h"
#include "machine/display_sdl.h"
#include "machine/signals.h"
#include "text/text.h"

namespace {

constexpr int USAGE_ERROR = 2;

struct Launch {
    bool headless = false;
    std::string script;
    std::string record;
    // 0 means the option was not given; it cannot be typed, as the range check admits only 1 to
    // 16.
    int scale = 0;
    bool fullscreen = false;
    std::string texture;
};

// The fallback resolves argv[0] against the current directory, so this must run before start_up,
// which may change that directory for the texture argument.
std::filesystem::path executable_path(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tilewright: a full-screen editor for small 256-colour textures", "tilewright"};
    Launch launch;
    app.add_flag("--headless", launch.headless, "no window: play the script only (needs --script)");
    app.add_option("--script", launch.script, "drive the editor from an input script")
        ->check(CLI::ExistingFile);
    app.add_option("--record", launch.record,
                   "write the session's input to a new file, as an input script to play back")
        ->excludes("--script");
    app.add_option("--scale", launch.scale,
                   "whole-number window scale (default: largest fit, at most 4)")
        ->check(CLI::Range(1, 16));
    app.add_flag("--fullscreen", launch.fullscreen, "fill the screen");
    const CLI::Option* texture_option =
        app.add_option("texture", launch.texture, "the texture file (.tex) to open");
    app.set_version_flag("--version", std::string("tilewright ") + TILEWRIGHT_VERSION);
    VerbCommands verbs;
    add_verbs(app, verbs);
    // A parse error is kept here instead of ending the run at once, because the mistyped verb
    // check below has the first say.
    std::optional<std::string> usage_error;
    try {
        app.parse(argc, argv);
        // Thrown inside the try so that it is handled like the parser's own errors. Without this
        // check, --record with --headless would be told to add --script, which --record excludes.
        if (!launch.record.empty() && launch.headless) {
            throw CLI::ValidationError("--record",
                                       "records a session in a window, not a headless run");
        }
        if (launch.headless && launch.script.empty()) {
            throw CLI::ValidationError("--headless",
                                       "needs --script: a headless run could never end");
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests derive from ParseError, so they must be caught before it or
        // they would count as usage errors.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        usage_error = e.what();
    }
    // A mistyped verb is told first: the rest of its line was meant for the verb.
    // It is refused before anything is written or a window opens.
    if (texture_option->count() > 0) {
        if (const std::optional<int> status =
                refuse_mistyped_verb(verbs, texture_option->results().front())) {
            return *status;
        }
    }
    if (usage_error) return report_usage_error(app, verbs, *usage_error);

    const std::filesystem::path data_directory = default_data_directory(executable_path(argv[0]));
    // An empty result means no verb was given and the editor itself is to run.
    if (const std::optional<int> status = run_verb(app, verbs, data_directory)) return *status;

    install_signal_handlers();
    Editor editor;
    editor.shell.data_directory = data_directory;
    std::optional<std::string> texture;
    if (!launch.texture.empty()) texture = launch.texture;
    if (!launch.script.empty()) {
        ScriptLoad script = load_input_script(launch.script);
        if (!script.ok) {
            std::cerr << safe_text(script.error) << '\n';
            return USAGE_ERROR;
        }
        // Must come before the player is moved into the kit, as it reads the script's text.
        if (const std::string refusal = replay_refusal(script.player, texture); !refusal.empty()) {
            std::cerr << "tilewright: " << safe_text(launch.script) << ": " << safe_text(refusal)
                      << '\n';
            return USAGE_ERROR;
        }
        editor.kit.script = std::move(script.player);
    }
    if (!launch.record.empty()) {
        if (const WriteResult recording =
                start_recording(editor.kit, launch.record, launch.scale, texture);
            !recording.ok) {
            std::cerr << "tilewright: " << safe_text(recording.error) << '\n';
            return 1;
        }
    }
    // Declared outside the branch so that it outlives run_editor, which uses the display made from
    // it.
    SdlWindow window;
    if (launch.headless) {
        editor.kit.display = headless_display();
    } else {
        editor.kit.display = sdl_display(window, SdlOptions{launch.scale, launch.fullscreen});
    }
    const int status = run_editor(editor, texture);
    if (editor.kit.recorder) stop_input_recorder(*editor.kit.recorder);
    return status;
}
