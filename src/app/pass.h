#pragma once

struct Editor;

// One pass of the main loop, each step in its order: the pointer and the
// drawing tools, the frame, the key of the previous pass, the next key, the
// replay of the tile for the next frame, the scrolling inertia.
void main_loop_pass(Editor& editor);
