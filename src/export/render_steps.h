#pragma once

#include <cstddef>

#include "export/render_verb.h"
#include "export/verb_context.h"

// tilewright render FILE.tex --tile NAME --steps OUT.gif [--every N] [--scale S]
// [--transparent INDEX]: an animated GIF of the tile being made. Frame k shows
// its first k x N actions on the canvas of the whole tile, so the last frame
// is the tile as render draws it; frames last a tenth of a second and the last
// one two seconds.
constexpr std::size_t MOST_STEP_FRAMES = 200;
constexpr int STEP_FRAME_CENTISECONDS = 10;
constexpr int LAST_STEP_FRAME_CENTISECONDS = 200;

// The actions a frame adds when none are asked for: as few as keep the
// animation to MOST_STEP_FRAMES frames, and at least one.
std::size_t default_actions_a_frame(std::size_t actions);
// How many frames an animation of that many actions has: one for a tile with none.
std::size_t step_frame_count(std::size_t actions, std::size_t actions_a_frame);

int run_render_steps(const RenderOptions& options, const VerbContext& context);
