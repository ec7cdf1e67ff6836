#pragma once

#include "app/editor.h"

void dispatch_key(Editor& editor);
void apply_inertia(Editor& editor);
