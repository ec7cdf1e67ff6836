#include "ui/background.h"

// The background picture comes with the tracing work; until then the request
// is simply served (nothing is loaded) and nothing is laid under the canvas.

void load_background_dialog(Kit&, BackgroundState&) {}

void lay_background(Kit&, const BackgroundState&) {}
