#pragma once

#include "app/editor.h"

// Assembles one frame on layer 1 in its fixed order, serves the pending
// requests, and presents it.
void compose_frame(Editor& editor);
