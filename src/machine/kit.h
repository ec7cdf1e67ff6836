#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/display_colours.h"
#include "gfx/surface.h"
#include "layout/picture_pieces.h"
#include "layout/screen.h"
#include "machine/display.h"
#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"

// The record the editor runs on: the screen and its off-screen layers, the
// 256 display colours, the mouse driver and the key buffer, the display seam,
// the input script and the state of the run. Each field says who sets it and
// who reads it.

// The kit is asked for ten off-screen layers; with the screen they are 0-10.
constexpr int OFF_SCREEN_LAYERS = 10;
constexpr int LAYER_COUNT = OFF_SCREEN_LAYERS + 1;

// What each layer holds; 5, 8 and 10 hold nothing.
constexpr int LAYER_SCREEN = 0;
constexpr int LAYER_FRAME = 1;          // the back buffer every frame is composed on
constexpr int LAYER_BUTTONS = 2;        // the button and start menu pictures
constexpr int LAYER_POINTER = 3;        // the pointer and the small window pictures
constexpr int LAYER_BACKGROUND = 4;     // the background picture for tracing
constexpr int LAYER_LIST_SAVE = 6;      // behind the file list window
constexpr int LAYER_DIALOG_SAVE = 7;    // behind the text field and the save prompt
constexpr int LAYER_START_PICTURE = 9;  // the start picture

struct Kit {
    std::array<Surface, LAYER_COUNT> layers;
    DisplayColours display_colours{};
    MouseDriver mouse;
    KeyBuffer keyboard;
    Display display;                     // the screen behind the kit
    std::optional<ScriptPlayer> script;  // input script, when the run is automated
    int error_code = 0;
    std::string error_text;
    bool ready = false;
    bool close_requested = false;  // the window was closed: a request to quit
    // Set by the frame boundary alone, when the script ended or said quit, a shot
    // could not be written, or a terminating signal arrived; the loops learn it
    // from the boundary's answer and unwind, and the shell ends the run.
    bool run_over = false;
    int run_status = 0;          // exit status once run_over: 0, 1 for a failed shot, 128 + signal
    int terminating_signal = 0;  // SIGTERM, SIGHUP or a second SIGINT; 0 for none
    long long frames_presented = 0;
};

constexpr int GFX_NO_DISPLAY = 4;

// Resets the mouse driver, makes layers 0-10 of colour 0 and opens the display; 0
// on success, else GFX_NO_DISPLAY with its text in error_text (and no layers).
int gfx_init(Kit& kit, int layers, int sounds, int extra_memory);
std::string gfx_error_text(const Kit& kit);
// Shows the 320x200 screen; the mouse may roam the whole screen.
void gfx_enter_vga(Kit& kit);
// Closes the display and releases the layers; a second call does nothing more.
void gfx_shutdown(Kit& kit);
// All pixels, colour 0 included; the same layer: nothing. Copying onto layer 0
// presents the frame: that is the frame boundary. A layer number outside 0-10:
// nothing (also for layer_clear).
void layer_copy(Kit& kit, int source, int destination);
void layer_clear(Kit& kit, int layer);
// Copies the whole source onto the destination in four bands of rows (0-50,
// 51-100, 101-150, 151-200), as the screens save and restore their ground;
// colour 0 is skipped as in every block copy.
void copy_in_bands(const Surface& source, Surface& destination);
// Keeps the frame as it stands on a save layer, which is cleared first so that
// it then equals the frame: the ground a modal screen restores every frame.
void save_frame(Kit& kit, int saved_layer);
// Copies the layer onto the screen and passes the frame boundary; whether the
// run goes on.
bool present(Kit& kit, int source);
// Ends one frame of a modal screen: layer 1 is shown, cleared, and given back
// the ground kept on `saved_layer`; whether the run goes on.
bool present_and_restore(Kit& kit, int saved_layer);

// The pointer picture (POINTER_PIECE on layer 3) with its top-left at (x, y) of
// the frame; colour 0 around the arrow lets the frame show through.
void draw_pointer_picture(Kit& kit, int x, int y);

// What the last frame boundary answered: true once the run is to end. For the
// shell, which ends the run, and for a caller that must know why a modal screen
// it opened gave no answer.
inline bool run_over(const Kit& kit) {
    return kit.run_over;
}
