// Stub: to be replaced by replay and undo.
#include "canvas/replay.h"

void replay_tile(Editor&) {}
void undo_last_action(Editor&) {}
void start_undo_message(Editor&) {}
void draw_undo_message(Editor&) {}
