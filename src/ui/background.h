#pragma once

#include "app/editor.h"

void load_background_dialog(Editor& editor);
void lay_background(Editor& editor);
