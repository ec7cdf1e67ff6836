#pragma once

#include <string>
#include <vector>

#include "machine/kit.h"

// A message the user must read (a save that failed, or one that was done),
// drawn on the 8x8 grid in the message colour over the frames that follow, long
// enough to be read.
struct Notice {
    std::vector<std::string> lines;
    int frames_left = 0;
};

// Four seconds at 70 frames a second.
constexpr int NOTICE_FRAMES = 280;
// A second: long enough to see that a save was done.
constexpr int SAVED_NOTICE_FRAMES = 70;

// Shows the text from the next frame on, for that many frames, broken into lines
// at blanks to fit the canvas between the toolbar and the side panel.
void show_notice(Notice& notice, const std::string& text, int frames = NOTICE_FRAMES);
// True while the notice is drawn in the frames to come.
bool notice_showing(const Notice& notice);
// Draws the notice onto the frame while its time runs, and counts it down.
void draw_notice(Surface& frame, Notice& notice);
