#pragma once

// The screen every picture of the editor is made for, in pixels.
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
