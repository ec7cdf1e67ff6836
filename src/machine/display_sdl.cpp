#include "machine/display_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "machine/kit.h"
#include "text/text.h"

namespace {

constexpr int MAX_DEFAULT_SCALE = 4;
constexpr unsigned long long FRAME_NS = 1000000000ULL / 70;

// Where the 320x200 picture lies in an area of w by h pixels.
struct Placement {
    int scale = 1;
    int x = 0;
    int y = 0;
};

Placement place(int w, int h, int wanted) {
    const int fits = std::max(1, std::min(w / SCREEN_WIDTH, h / SCREEN_HEIGHT));
    Placement placement;
    placement.scale = wanted > 0 && wanted <= fits ? wanted : fits;
    placement.x = (w - SCREEN_WIDTH * placement.scale) / 2;
    placement.y = (h - SCREEN_HEIGHT * placement.scale) / 2;
    return placement;
}

// The largest whole factor at which the window fits the desktop's usable area.
int fitting_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
        usable.w = mode.w;
        usable.h = mode.h;
    }
    return std::max(1, std::min(usable.w / SCREEN_WIDTH, usable.h / SCREEN_HEIGHT));
}

// The factor asked for, reduced to one that fits: a window larger than the
// screen would lie partly off it, where the pointer cannot reach its edges.
int window_scale(int wanted) {
    const int fits = fitting_scale();
    if (wanted <= 0) return std::min(fits, MAX_DEFAULT_SCALE);
    if (wanted > fits) {
        std::cerr << "tilewright: --scale " << wanted << " does not fit the screen; using " << fits
                  << '\n';
        return fits;
    }
    return wanted;
}

// A window shows the factor it was made for; a full screen the largest that
// fits unless a factor was asked for.
int wanted_scale(const SdlWindow& state) {
    return state.options.fullscreen ? state.options.scale : state.scale;
}

unsigned long long now_ns() {
    return static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
}

void close_window(void* context) {
    auto& state = *static_cast<SdlWindow*>(context);
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    if (state.window) SDL_DestroyWindow(state.window);
    state.texture = nullptr;
    state.renderer = nullptr;
    state.window = nullptr;
    if (state.started) SDL_Quit();
    state.started = false;
}

// SDL's reason, never empty: an empty text would read as success.
std::string failure(SdlWindow& state) {
    std::string reason = SDL_GetError();
    if (reason.empty()) reason = "SDL could not start";
    close_window(&state);
    return reason;
}

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached, and the
// attempt would print a stray line of its own.
bool wayland_reachable() {
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return (socket != nullptr && socket[0] == '/') || (runtime != nullptr && runtime[0] != '\0');
}

// SDL falls back to its offscreen driver when no display is reachable: a run
// that nobody could see or end. Only drivers that show a screen are tried.
std::string screen_drivers() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland_reachable()) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    return drivers;
}

// GL_RENDERER's name in glGetString, which SDL's own GL library answers.
constexpr unsigned int GL_RENDERER_STRING = 0x1F01;

// Whether the renderer draws through OpenGL that Mesa runs on the CPU
// (llvmpipe, softpipe, swrast): GL_RENDERER names the rasteriser, and the
// renderer's context is current once it is made. Such a GL costs several times
// the CPU of SDL's own software renderer for the same frames.
bool software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;  // opengl, opengles2
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    const unsigned char* named = get_string(GL_RENDERER_STRING);
    if (named == nullptr) return false;
    std::string rasteriser = reinterpret_cast<const char*>(named);
    std::transform(rasteriser.begin(), rasteriser.end(), rasteriser.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (rasteriser.find(software) != std::string::npos) return true;
    }
    return false;
}

// SDL's choice, unless it is OpenGL on the CPU: then SDL's software renderer,
// which shows the same frames for far less. Its window surface is the
// system's own (shared memory on X11): left to itself SDL would put that
// surface in a GL texture, through the same software GL. A renderer the user
// names in SDL_RENDER_DRIVER is taken as asked.
SDL_Renderer* make_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && std::getenv("SDL_RENDER_DRIVER") == nullptr &&
        software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

std::string open_window(void* context) {
    auto& state = *static_cast<SdlWindow*>(context);
    close_window(&state);
    // A driver the user names in SDL_VIDEODRIVER is taken as asked.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const std::string drivers = screen_drivers();
        if (drivers.empty()) return "this SDL has no driver for a screen";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // SIGINT and SIGTERM are the program's own to handle, not window closes.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return failure(state);
    state.started = true;
    state.scale = state.options.fullscreen && state.options.scale > 0
                      ? state.options.scale
                      : window_scale(state.options.scale);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const Uint32 flags = state.options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    state.window = SDL_CreateWindow("tilewright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    SCREEN_WIDTH * state.scale, SCREEN_HEIGHT * state.scale, flags);
    if (!state.window) return failure(state);
    state.renderer = make_renderer(state.window);
    if (!state.renderer) return failure(state);
    state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!state.texture) return failure(state);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    state.last_present_ns = 0;
    state.late_releases = 0;
    state.shown_pixels.clear();
    state.must_present = true;
    return {};
}

void pace(SdlWindow& state) {
    const unsigned long long now = now_ns();
    if (state.last_present_ns != 0 && now < state.last_present_ns + FRAME_NS) {
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(state.last_present_ns + FRAME_NS - now));
    }
    state.last_present_ns = now_ns();
}

void upload(SdlWindow& state, const Surface& screen, const DisplayColours& colours) {
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(state.texture, nullptr, &target, &pitch) != 0) return;
    std::array<uint32_t, 256> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = 0xff000000u | (uint32_t{channel_from_level(colours[i].red)} << 16) |
                  (uint32_t{channel_from_level(colours[i].green)} << 8) |
                  uint32_t{channel_from_level(colours[i].blue)};
    }
    const bool whole = screen.width == SCREEN_WIDTH && screen.height == SCREEN_HEIGHT &&
                       screen.pixels.size() >= std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT;
    auto* rows = static_cast<uint8_t*>(target);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            row[x] = whole ? argb[screen.pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH + x]]
                           : argb[0];
        }
    }
    SDL_UnlockTexture(state.texture);
}

void show_frame(void* context, const Surface& screen, const DisplayColours& colours) {
    auto& state = *static_cast<SdlWindow*>(context);
    if (!state.renderer || !state.texture) return;
    // The frame is still counted and paced; only the work of showing it again is saved.
    if (!state.must_present && screen.pixels == state.shown_pixels &&
        colours == state.shown_colours) {
        pace(state);
        return;
    }
    state.shown_pixels = screen.pixels;
    state.shown_colours = colours;
    state.must_present = false;
    upload(state, screen, colours);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &w, &h) != 0) return;
    const Placement placement = place(w, h, wanted_scale(state));
    const SDL_Rect where{placement.x, placement.y, SCREEN_WIDTH * placement.scale,
                         SCREEN_HEIGHT * placement.scale};
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, &where);
    pace(state);
    SDL_RenderPresent(state.renderer);
}

// A window pixel into driver units: two units a screen pixel across, one down.
// The picture is placed in the renderer's output, which (without high-DPI) is
// the window in its own pixels, so the pointer is placed there too.
void move_pointer(SdlWindow& state, MouseDriver& mouse, int px, int py) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &w, &h) != 0) return;
    const Placement placement = place(w, h, wanted_scale(state));
    mouse_move_to(mouse, (px - placement.x) * 2 / placement.scale,
                  (py - placement.y) / placement.scale);
}

// Enter, Escape, Backspace and Tab as their characters, the PC's extended keys
// as their scan codes; every other key comes as a text event or not at all.
struct KeyMapping {
    SDL_Keycode key;
    char character;
    int scan_code;
};

constexpr std::array<KeyMapping, 27> KEY_MAPPINGS{{
    {SDLK_RETURN, KEY_ENTER, 0},
    {SDLK_KP_ENTER, KEY_ENTER, 0},
    {SDLK_ESCAPE, KEY_ESCAPE, 0},
    {SDLK_BACKSPACE, KEY_BACKSPACE, 0},
    {SDLK_TAB, KEY_TAB, 0},
    {SDLK_F1, 0, SCAN_F1},
    {SDLK_F2, 0, SCAN_F2},
    {SDLK_F3, 0, SCAN_F3},
    {SDLK_F4, 0, SCAN_F4},
    {SDLK_F5, 0, SCAN_F5},
    {SDLK_F6, 0, SCAN_F6},
    {SDLK_F7, 0, SCAN_F7},
    {SDLK_F8, 0, SCAN_F8},
    {SDLK_F9, 0, SCAN_F9},
    {SDLK_F10, 0, SCAN_F10},
    {SDLK_F11, 0, SCAN_F11},
    {SDLK_F12, 0, SCAN_F12},
    {SDLK_UP, 0, SCAN_UP},
    {SDLK_DOWN, 0, SCAN_DOWN},
    {SDLK_LEFT, 0, SCAN_LEFT},
    {SDLK_RIGHT, 0, SCAN_RIGHT},
    {SDLK_HOME, 0, SCAN_HOME},
    {SDLK_END, 0, SCAN_END},
    {SDLK_PAGEUP, 0, SCAN_PAGE_UP},
    {SDLK_PAGEDOWN, 0, SCAN_PAGE_DOWN},
    {SDLK_INSERT, 0, SCAN_INSERT},
    {SDLK_DELETE, 0, SCAN_DELETE},
}};

// The keypad without Num Lock gives the same scan codes as the PC's keypad did;
// with Num Lock its digits come as text.
constexpr std::array<KeyMapping, 11> KEYPAD_MAPPINGS{{
    {SDLK_KP_7, 0, SCAN_HOME},
    {SDLK_KP_8, 0, SCAN_UP},
    {SDLK_KP_9, 0, SCAN_PAGE_UP},
    {SDLK_KP_4, 0, SCAN_LEFT},
    {SDLK_KP_5, 0, SCAN_CENTRE},
    {SDLK_KP_6, 0, SCAN_RIGHT},
    {SDLK_KP_1, 0, SCAN_END},
    {SDLK_KP_2, 0, SCAN_DOWN},
    {SDLK_KP_3, 0, SCAN_PAGE_DOWN},
    {SDLK_KP_0, 0, SCAN_INSERT},
    {SDLK_KP_PERIOD, 0, SCAN_DELETE},
}};

template <std::size_t N>
bool push_mapped(KeyBuffer& keys, const std::array<KeyMapping, N>& mappings, SDL_Keycode key) {
    for (const KeyMapping& mapping : mappings) {
        if (mapping.key != key) continue;
        if (mapping.scan_code != 0) {
            push_extended_key(keys, mapping.scan_code);
        } else {
            push_key(keys, mapping.character);
        }
        return true;
    }
    return false;
}

void key_down(KeyBuffer& keys, const SDL_Keysym& keysym) {
    if (push_mapped(keys, KEY_MAPPINGS, keysym.sym)) return;
    if ((keysym.mod & KMOD_NUM) == 0) push_mapped(keys, KEYPAD_MAPPINGS, keysym.sym);
}

void pump_events(void* context, MouseDriver& mouse, KeyBuffer& keys, bool& close_requested) {
    auto& state = *static_cast<SdlWindow*>(context);
    if (!state.window || !state.renderer) return;
    // A click quicker than a frame (a tapped touchpad) would never be seen
    // down: its release waits for the next pump.
    mouse_set_button(mouse, state.late_releases, false);
    state.late_releases = 0;
    int pressed = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                close_requested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESTORED:
                        state.must_present = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                move_pointer(state, mouse, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = event.button.button == SDL_BUTTON_LEFT    ? MOUSE_LEFT
                                   : event.button.button == SDL_BUTTON_RIGHT ? MOUSE_RIGHT
                                                                             : 0;
                move_pointer(state, mouse, event.button.x, event.button.y);
                if (button == 0) break;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    mouse_set_button(mouse, button, true);
                    pressed |= button;
                    state.late_releases &= ~button;
                } else if ((pressed & button) != 0) {
                    state.late_releases |= button;
                } else {
                    mouse_set_button(mouse, button, false);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // The editor's keys and font are ASCII: other characters are dropped.
                for (const char* c = event.text.text; *c != '\0'; ++c) {
                    if (is_printable(*c)) push_key(keys, *c);
                }
                break;
            case SDL_KEYDOWN:
                key_down(keys, event.key.keysym);
                break;
            default:
                break;
        }
    }
}

}  // namespace

Display sdl_display(SdlWindow& window, const SdlOptions& options) {
    window.options = options;
    Display display;
    display.context = &window;
    display.open = open_window;
    display.show = show_frame;
    display.pump = pump_events;
    display.close = close_window;
    return display;
}
