// The browser build has no libstb to link: stb_image's own code is compiled
// into it from the header. The desktop build links Debian's library instead.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_THREAD_LOCALS  // the page runs one thread
#include <stb_image.h>
#endif
