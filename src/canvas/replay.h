#pragma once

#include "app/editor.h"

constexpr const char* UNDO_MESSAGE = "Last Action has been erased";
constexpr int UNDO_MESSAGE_FRAMES = 25;

void replay_tile(Editor& editor);
void undo_last_action(Editor& editor);
void start_undo_message(Editor& editor);
void draw_undo_message(Editor& editor);
