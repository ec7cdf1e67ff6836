#include "machine/display_web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "machine/kit.h"
#include "text/text.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 70.0;
constexpr int DRIVER_WIDTH = 2 * SCREEN_WIDTH;

// The page's side of the backend: the canvas, its status and the browser's storage.
// The JavaScript is kept as written: a formatter would split its arrows.
// clang-format off
EM_JS(void, draw_on_canvas, (const char* selector, const uint8_t* rgba, int width, int height), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    const pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});

EM_JS(void, tell_frames_shown, (double frames), { Module.tilewrightFrames = frames; });

EM_JS(void, tell_document_state, (const char* texture_file, int unsaved), {
    Module.tilewrightTexture = UTF8ToString(texture_file);
    Module.tilewrightUnsaved = unsaved != 0;
    if (Module.onDocumentState) Module.onDocumentState();
});

EM_JS(void, tell_editor_ended, (int status), {
    Module.tilewrightEnded = true;
    if (Module.onEditorEnded) Module.onEditorEnded(status);
});

// 0 once the folder's files are in the browser's storage, else 1 (the reason
// is on the console and in the page's status line).
EM_ASYNC_JS(int, sync_storage_out, (), {
    const failed = await new Promise(function(done) { FS.syncfs(false, done); });
    if (failed) {
        console.error('tilewright: the browser storage could not be written', failed);
        if (Module.onStorageFailed) Module.onStorageFailed(String(failed));
        return 1;
    }
    if (Module.onStorageSynced) Module.onStorageSynced();
    return 0;
});

EM_ASYNC_JS(int, mount_storage, (const char* folder_text), {
    const folder = UTF8ToString(folder_text);
    try {
        FS.mkdir(folder);
    } catch (error) {
        // the folder is there already
    }
    FS.mount(IDBFS, {}, folder);
    const failed = await new Promise(function(done) { FS.syncfs(true, done); });
    if (failed) {
        console.error('tilewright: the browser storage could not be read', failed);
        return 1;
    }
    return 0;
});
// clang-format on

// KeyboardEvent.key names the editor takes: the keyboard's own names, but for
// the arrows ("ArrowUp" for "Up") and the keypad's 5 without Num Lock
// ("Clear"). Tab is left to the page, where it moves the focus on: no screen
// of the editor acts on it, and taken it would hold the keyboard's focus in
// the canvas for good. A blank comes as " ", a character like any other.
std::optional<std::string> browser_key_chars(std::string_view name) {
    if (name == "Tab") return std::nullopt;
    if (name == "Clear") return std::string{'\0', static_cast<char>(SCAN_CENTRE)};
    if (name.starts_with("Arrow")) name.remove_prefix(5);
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.name == name) return named_key_chars(key);
    }
    return std::nullopt;
}

// The pointer in driver units from a position on the canvas in CSS pixels,
// whatever size the page gives the canvas.
void place_pointer(WebCanvas& canvas, const EmscriptenMouseEvent& event, WebEvent& into) {
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvas.canvas_selector.c_str(), &width, &height);
    if (width <= 0 || height <= 0) return;
    const auto x = static_cast<int>(static_cast<double>(event.targetX) * DRIVER_WIDTH / width);
    const auto y = static_cast<int>(static_cast<double>(event.targetY) * SCREEN_HEIGHT / height);
    into.x_units = std::clamp(x, 0, DRIVER_WIDTH - 1);
    into.y = std::clamp(y, 0, SCREEN_HEIGHT - 1);
}

int button_of(const EmscriptenMouseEvent& event) {
    return event.button == 0 ? MOUSE_LEFT : event.button == 2 ? MOUSE_RIGHT : 0;
}

EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent* event, void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    WebEvent moved;
    place_pointer(canvas, *event, moved);
    canvas.events.push_back(moved);
    return EM_TRUE;
}

EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent* event, void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    WebEvent pressed;
    pressed.kind = WebEvent::Kind::PRESS;
    pressed.button = button_of(*event);
    place_pointer(canvas, *event, pressed);
    if (pressed.button != 0) canvas.events.push_back(pressed);
    // The page still gives the canvas the focus on its own press handler.
    return EM_FALSE;
}

// Taken from the whole page: a button let go outside the canvas is released too.
EM_BOOL on_mouse_up(int, const EmscriptenMouseEvent* event, void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    WebEvent released;
    released.kind = WebEvent::Kind::RELEASE;
    released.button = button_of(*event);
    if (released.button != 0) canvas.events.push_back(released);
    return EM_FALSE;
}

// Keys reach the editor only while the canvas has the focus. A key the editor
// takes is kept from the browser (F1 help, F3 find, F5 reload, F10 menu,
// Backspace, the arrows scrolling); with Ctrl, Alt or Meta it is the browser's.
EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const std::string_view name(event->key, strnlen(event->key, sizeof event->key));
    WebEvent key;
    key.kind = WebEvent::Kind::KEY;
    if (const std::optional<std::string> chars = browser_key_chars(name)) {
        key.character = (*chars)[0];
        key.scan_code = chars->size() == 2 ? static_cast<unsigned char>((*chars)[1]) : 0;
        canvas.events.push_back(key);
        return EM_TRUE;
    }
    // The editor's keys and font are ASCII: other characters are the browser's.
    if (name.size() == 1 && is_printable(name[0])) {
        key.kind = WebEvent::Kind::CHARACTER;
        key.character = name[0];
        canvas.events.push_back(key);
        return EM_TRUE;
    }
    return EM_FALSE;
}

void remove_listeners(WebCanvas& canvas) {
    const char* selector = canvas.canvas_selector.c_str();
    emscripten_set_mousemove_callback(selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

std::string open_canvas(void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    const char* selector = canvas.canvas_selector.c_str();
    if (emscripten_set_canvas_element_size(selector, SCREEN_WIDTH, SCREEN_HEIGHT) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        return "the page has no canvas " + canvas.canvas_selector;
    }
    emscripten_set_mousemove_callback(selector, &canvas, EM_TRUE, on_mouse_move);
    emscripten_set_mousedown_callback(selector, &canvas, EM_TRUE, on_mouse_down);
    emscripten_set_keydown_callback(selector, &canvas, EM_TRUE, on_key_down);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &canvas, EM_TRUE, on_mouse_up);
    canvas.opened = true;
    canvas.events.clear();
    canvas.shown_pixels.clear();
    canvas.last_show_ms = 0;
    canvas.late_releases = 0;
    return {};
}

void close_canvas(void* context) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    if (canvas.opened) remove_listeners(canvas);
    canvas.opened = false;
    canvas.events.clear();
}

// Waits for the rest of the frame's time by the browser's clock, giving the
// browser its turn (events, drawing) meanwhile; at least one turn a frame.
void pace(WebCanvas& canvas) {
    const double now = emscripten_get_now();
    const double wait = canvas.last_show_ms == 0 ? 0 : canvas.last_show_ms + FRAME_MS - now;
    emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait) : 0);
    canvas.last_show_ms = std::max(now, canvas.last_show_ms + FRAME_MS);
    if (emscripten_get_now() - canvas.last_show_ms > FRAME_MS) {
        canvas.last_show_ms = emscripten_get_now();  // behind by more than a frame: start anew
    }
}

void draw(WebCanvas& canvas, const Surface& screen, const DisplayColours& colours) {
    std::array<std::array<uint8_t, 4>, 256> rgba{};
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = {channel_from_level(colours[i].red), channel_from_level(colours[i].green),
                   channel_from_level(colours[i].blue), 255};
    }
    const std::size_t count = std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT;
    const bool whole = screen.width == SCREEN_WIDTH && screen.height == SCREEN_HEIGHT &&
                       screen.pixels.size() >= count;
    canvas.rgba.resize(count * 4);
    for (std::size_t p = 0; p < count; ++p) {
        const auto& colour = rgba[whole ? screen.pixels[p] : 0];
        std::copy(colour.begin(), colour.end(), canvas.rgba.begin() + static_cast<long>(p * 4));
    }
    draw_on_canvas(canvas.canvas_selector.c_str(), canvas.rgba.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
}

void show_frame(void* context, const Surface& screen, const DisplayColours& colours) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    if (!canvas.opened) return;
    // An unchanged frame is still counted and paced; only the drawing is saved.
    if (canvas.shown_pixels.empty() || screen.pixels != canvas.shown_pixels ||
        colours != canvas.shown_colours) {
        canvas.shown_pixels = screen.pixels;
        canvas.shown_colours = colours;
        draw(canvas, screen, colours);
    }
    pace(canvas);
    canvas.shown_since_pump = true;
    tell_frames_shown(static_cast<double>(++canvas.frames_shown));
}

void pump_events(void* context, MouseDriver& mouse, KeyBuffer& keys, bool&) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    if (!canvas.opened) return;
    // A pass that showed nothing still lets the browser have its turn.
    if (!canvas.shown_since_pump) emscripten_sleep(0);
    canvas.shown_since_pump = false;
    // A click quicker than a frame would never be seen down: its release waits
    // for the next pump, as in the window.
    mouse_set_button(mouse, canvas.late_releases, false);
    canvas.late_releases = 0;
    int pressed = 0;
    for (const WebEvent& event : canvas.events) {
        switch (event.kind) {
            case WebEvent::Kind::MOVE:
                mouse_move_to(mouse, event.x_units, event.y);
                break;
            case WebEvent::Kind::PRESS:
                mouse_move_to(mouse, event.x_units, event.y);
                mouse_set_button(mouse, event.button, true);
                pressed |= event.button;
                canvas.late_releases &= ~event.button;
                break;
            case WebEvent::Kind::RELEASE:
                if ((pressed & event.button) != 0) {
                    canvas.late_releases |= event.button;
                } else {
                    mouse_set_button(mouse, event.button, false);
                }
                break;
            case WebEvent::Kind::KEY:
                if (event.scan_code != 0) {
                    push_extended_key(keys, event.scan_code);
                } else {
                    push_key(keys, event.character);
                }
                break;
            case WebEvent::Kind::CHARACTER:
                push_key(keys, event.character);
                break;
        }
    }
    canvas.events.clear();
}

void persist_storage(void*) {
    if (sync_storage_out() != 0) {
        std::cerr << "tilewright: the browser's storage could not be written; the file is kept "
                     "until the page is closed\n";
    }
}

void document_state(void* context, const std::string& texture_file, bool unsaved) {
    auto& canvas = *static_cast<WebCanvas*>(context);
    if (texture_file == canvas.texture_file && unsaved == canvas.unsaved) return;
    canvas.texture_file = texture_file;
    canvas.unsaved = unsaved;
    tell_document_state(texture_file.c_str(), unsaved ? 1 : 0);
}

}  // namespace

Display web_display(WebCanvas& canvas, const std::string& storage_folder) {
    canvas.storage_folder = storage_folder;
    Display display;
    display.context = &canvas;
    display.open = open_canvas;
    display.show = show_frame;
    display.pump = pump_events;
    display.close = close_canvas;
    display.persist = persist_storage;
    display.document_state = document_state;
    return display;
}

WriteResult open_web_storage(const std::string& folder) {
    if (mount_storage(folder.c_str()) != 0) {
        return WriteResult{
            false,
            "the browser's storage could not be opened; files last until the page is closed"};
    }
    return WriteResult{true, {}};
}

void web_editor_ended(int status) {
    tell_editor_ended(status);
}
