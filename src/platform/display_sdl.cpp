// Stub: to be replaced by the SDL2 window.
