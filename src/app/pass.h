#pragma once

struct Editor;

// Whether a pass reads the pointer and runs the drawing tools. A pass that
// follows one that showed no frame (a move to another tile abandons its pass)
// leaves them out: the pointer of that frame has been acted on already, so a
// held button repeats at most once a shown frame.
enum class PointerStep { TAKEN, LEFT_OUT };

// One pass of the main loop, each step in its order: the pointer and the
// drawing tools, the frame, the key of the previous pass, the next key, the
// replay of the tile for the next frame, the scrolling inertia.
void main_loop_pass(Editor& editor, PointerStep pointer = PointerStep::TAKEN);
