#include "app/keys.h"

void dispatch_key(Editor& editor) { editor.shell.key_buffer.clear(); }
void apply_inertia(Editor&) {}
