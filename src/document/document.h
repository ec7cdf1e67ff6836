#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The document in memory. A texture file is one flat sequence of
// single-precision numbers, the ActionStream, in which three sentinels mark
// where tiles begin and end; the tile being edited lives apart, in the
// EditBuffer. Storage grows as needed: no fixed limit on tiles or actions.

// Sentinels, compared as single-precision values.
constexpr float TILE_HEADER = 0.2f;  // a tile record begins; also the end of a list
constexpr float BOX_MARKER = 0.1f;   // the tile's actions are over; its box follows
constexpr float END_MARKER = 0.7f;   // no more tiles

constexpr const char* UNTITLED = "untitled";

// What an action draws; its six numbers are x1, y1, x2, y2, colour and kind.
enum ActionKind : int {
    KIND_LINE = 0,
    KIND_BOX = 1,     // filled; squares too
    KIND_CIRCLE = 2,  // the third number is the radius, the fourth is not used
    KIND_FILL = 3,    // seeded at the first point
};

// Tile names by index; the untitled tile uses index stored_tile_count.
struct TileTable {
    std::vector<std::string> names;
};

using ActionStream = std::vector<float>;
// The new record of the tile being stored, made apart and then put in its place.
using RebuildBuffer = std::vector<float>;

// Where each stored tile's header stands in the stream, by tile index, so that
// stepping to a tile costs what that tile holds and not what the file holds.
// It is checked against the stream at every use and built again from it when
// it does not match (a stream set whole, by a reader or a test).
struct TileIndex {
    std::vector<std::size_t> header_positions;  // NOT_INDEXED where no header was seen
};
constexpr std::size_t NOT_INDEXED = static_cast<std::size_t>(-1);

// The tile being edited, six parallel arrays; x1[action_count] holds the end
// marker 0.2. Entries past the marker may hold undone actions.
struct EditBuffer {
    std::vector<float> x1{TILE_HEADER};
    std::vector<float> y1{0.0f};
    std::vector<float> x2{0.0f};
    std::vector<float> y2{0.0f};
    std::vector<float> colour{0.0f};
    std::vector<float> kind{0.0f};
    int action_count = 0;
    // The actions undone since the last new action, six numbers each, the last
    // undone at the end: what redo puts back. A new action empties it, and so
    // does opening another tile (the buffer is made anew).
    std::vector<float> undone;
    // Actions appended and undone since the document was read; kept when another
    // tile is opened, so that unsaved work can be told from none.
    std::uint64_t edits = 0;
    // Grows with every change to the actions already in the list (an undo, a tile
    // opened or made anew, another document); an append leaves it, the list then
    // only grows at its end. Whoever replaces the buffer carries it on, so that a
    // picture kept for one list is never taken for another's.
    std::uint64_t revision = 0;
};

// Index, red, green, blue per entry, in file order, then 0.2. A current
// document has 256 entries; every entry read is kept.
using PaletteTable = std::vector<float>;

struct Box {
    int16_t minx = 0;
    int16_t miny = 0;
    int16_t maxx = 0;
    int16_t maxy = 0;
};

// What is done with the tile being edited once it is committed: a new tile, the
// next or the previous stored one, or no move at all (STAY: the tile is
// committed before the file is written).
enum class NavigationRequest { NEW, NEXT, PREVIOUS, STAY };

struct Document {
    TileTable tiles;
    ActionStream stream{END_MARKER};
    RebuildBuffer rebuild;
    TileIndex index;
    EditBuffer edit;
    PaletteTable palette{TILE_HEADER};
    int stored_tile_count = 0;
    int current_tile = 0;
    int buffer_tile = 0;
    // The next opening of a tile reads the stored one; clear, it makes a new
    // untitled tile instead (a "new" request clears it).
    bool open_stored_tile = true;
    bool empty_document = true;
    std::size_t last_opened_capacity = 1000;  // room a new tile gets: that of the last opened
};

// Sets TileTable entry i, growing the table as needed.
void set_tile_name(Document& document, int index, const std::string& name);
// TileTable entry i; "" when it was never set.
const std::string& tile_name(const Document& document, int index);

// Position of the element that holds index i right after a tile header;
// stream.size() when no such tile is stored.
std::size_t find_tile(const ActionStream& stream, int index);
// One stored tile, seen in a stream.
struct StoredTile {
    int index = 0;
    std::string_view name;           // names[index]; empty when the names do not hold it
    std::span<const float> actions;  // six numbers an action, as stored
    Box box;                         // the box record
};
// The stored tiles in stream order; they look into the stream and the names,
// which must outlive them.
std::vector<StoredTile> stored_tiles(const ActionStream& stream,
                                     const std::vector<std::string>& names);

// Makes stored tile i the tile in the EditBuffer.
void open_tile(Document& document, int index);
// Makes a new empty tile named "untitled" the tile in the EditBuffer.
void new_untitled_tile(Document& document);
// Box of the EditBuffer's actions, as 16-bit integers.
Box tile_box(const EditBuffer& edit);

// Appends one action at action_count and moves the end marker on.
void append_to_edit_buffer(EditBuffer& edit, float x1, float y1, float x2, float y2, float colour,
                           float kind);
// Takes the last action off (none when the buffer is empty) onto the undone
// actions and puts the end marker at action_count; the numbers of the removed
// action stay behind it.
void remove_last_from_edit_buffer(EditBuffer& edit);
// Puts the last undone action back at action_count, its numbers as they were;
// false when nothing was undone.
bool put_back_undone(EditBuffer& edit);

// What commit_tile did, so that the caller knows whether the navigation follows.
enum class CommitResult {
    NOTHING,     // no store and no navigation
    NAVIGATE,    // stored (or nothing to store); the navigation follows
    NEEDS_NAME,  // an untitled tile with actions: ask for a name, then commit_named_tile
};

// Puts the EditBuffer back into the document before the request is carried
// out. An untitled tile with actions is not stored here: the caller asks for a
// name and calls commit_named_tile, so that no name is ever invented.
CommitResult commit_tile(Document& document, NavigationRequest request);
// Appends the untitled tile under the name the naming dialog accepted.
void commit_named_tile(Document& document, const std::string& name);

void store_tile_in_place(Document& document, const Box& box);
void append_tile(Document& document, const std::string& name, const Box& box);
