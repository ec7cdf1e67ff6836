#pragma once

struct Kit;

// The one frame boundary, which every frame loop passes: a shown frame puts
// layer 0 on the screen, then the user's input, the signals and the input
// script's next lines are taken. A pass that ends without a frame of its own
// (a move to another tile abandons it) passes with NOT_SHOWN: the window's
// input and the signals are still taken, so that no state can go round without
// answering them. The answer is whether the run goes on; once it is over,
// nothing more is shown or taken, and every loop leaves on that answer.
enum class FrameKind { SHOWN, NOT_SHOWN };
bool frame_boundary(Kit& kit, FrameKind kind = FrameKind::SHOWN);
