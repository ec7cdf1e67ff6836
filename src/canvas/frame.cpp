// Stub: to be replaced by the frame composition.
#include "canvas/frame.h"

void compose_frame(Editor& editor) {
    layer_copy(editor.kit, 1, 0);
    layer_clear(editor.kit, 1);
}
