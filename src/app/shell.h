#pragma once

#include <optional>
#include <string>

#include "app/editor.h"

// The program's spine: start-up, the main loop, saving and shutting down.
// Each operation returns; what comes next is said by editor.shell.flow.

constexpr int GFX_LAYERS = 10;

// Runs the whole program on an editor whose kit has its display and (maybe)
// its script; returns the exit status.
int run_editor(Editor& editor, const std::optional<std::string>& texture_argument);

void start_up(Editor& editor, const std::optional<std::string>& texture_argument);
bool apply_command_line(const std::string& argument);
void load_document(Editor& editor);
void create_document(Editor& editor);
void switch_document(Editor& editor);
void main_loop(Editor& editor);
// One pass of the main loop.
void main_loop_pass(Editor& editor);
// Asks (unless silent_save), commits the tile, writes the texture file, and
// ends or returns. True when the file was written.
bool save_and_quit(Editor& editor);
void shut_down(Editor& editor, int status);
