#include "document/document.h"

#include <algorithm>
#include <array>

#include "gfx/numbers.h"

namespace {

const std::string NO_NAME;

bool is_header_or_end(float value) {
    return value == TILE_HEADER || value == END_MARKER;
}

// The first position at or after `from` that holds `value`; size() when none.
std::size_t position_of(const ActionStream& stream, std::size_t from, float value) {
    auto it = std::find(stream.begin() + static_cast<std::ptrdiff_t>(std::min(from, stream.size())),
                        stream.end(), value);
    return static_cast<std::size_t>(it - stream.begin());
}

// The run of a stored tile after its index: its actions, six numbers each up to
// the box marker, and where the tile ends (the next tile header or the end
// marker, or the stream's end). An index position past the stream has none.
struct TileRun {
    std::span<const float> actions;
    std::size_t end = 0;
};
TileRun tile_run(const ActionStream& stream, std::size_t index_position) {
    TileRun run;
    run.end = index_position + 1;
    while (run.end < stream.size() && !is_header_or_end(stream[run.end])) ++run.end;
    if (index_position >= stream.size()) return run;
    const std::size_t first = index_position + 1;
    std::size_t q = first;
    while (q + 5 < run.end && stream[q] != BOX_MARKER) q += 6;
    run.actions = std::span<const float>(stream).subspan(first, q - first);
    return run;
}

std::array<std::vector<float>*, 6> columns(EditBuffer& edit) {
    return {&edit.x1, &edit.y1, &edit.x2, &edit.y2, &edit.colour, &edit.kind};
}

// An empty buffer (just the end marker) with room for `room` actions.
void reset_edit_buffer(EditBuffer& edit, std::size_t room) {
    const std::uint64_t edits = edit.edits;
    const std::uint64_t revision = edit.revision + 1;
    edit = EditBuffer{};
    edit.edits = edits;
    edit.revision = revision;
    for (auto* column : columns(edit)) column->reserve(room + 1);
}

// One EditBuffer entry into the RebuildBuffer, shifted to the tile's box corner;
// a circle keeps its radius and its fourth number.
void write_shifted_action(RebuildBuffer& out, const EditBuffer& edit, std::size_t k,
                          const Box& box) {
    const bool circle = round_half_even(edit.kind[k]) == KIND_CIRCLE;
    out.push_back(edit.x1[k] - box.minx);
    out.push_back(edit.y1[k] - box.miny);
    out.push_back(circle ? edit.x2[k] : edit.x2[k] - box.minx);
    out.push_back(circle ? edit.y2[k] : edit.y2[k] - box.miny);
    out.push_back(edit.colour[k]);
    out.push_back(edit.kind[k]);
}

void write_actions_and_box(RebuildBuffer& out, const EditBuffer& edit, const Box& box) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(edit.action_count); ++k) {
        write_shifted_action(out, edit, k, box);
    }
    out.insert(out.end(), {BOX_MARKER, static_cast<float>(box.minx), static_cast<float>(box.miny),
                           static_cast<float>(box.maxx), static_cast<float>(box.maxy)});
}

// A tile that is not yet part of the stream: the one with index stored_tile_count.
// (Deciding by index rather than by the name "untitled" keeps a stored tile that a
// file happens to name "untitled" from being appended a second time.)
bool buffer_tile_is_new(const Document& document) {
    return document.buffer_tile >= document.stored_tile_count;
}

// The header positions of the stream's tiles, each index at its first header
// (as find_tile finds it).
void build_index(Document& document) {
    const ActionStream& stream = document.stream;
    std::vector<std::size_t>& positions = document.index.header_positions;
    positions.assign(static_cast<std::size_t>(std::max(document.stored_tile_count, 0)),
                     NOT_INDEXED);
    for (std::size_t p = 0; p + 1 < stream.size(); ++p) {
        if (stream[p] != TILE_HEADER) continue;
        const float value = stream[p + 1];
        if (value >= 0 && value < static_cast<float>(stream.size()) &&
            value == static_cast<float>(static_cast<std::size_t>(value))) {
            const auto index = static_cast<std::size_t>(value);
            if (index >= positions.size()) positions.resize(index + 1, NOT_INDEXED);
            if (positions[index] == NOT_INDEXED) positions[index] = p;
        }
        ++p;
    }
}

// Where tile i's header stands; stream.size() when no such tile is stored.
std::size_t indexed_header(Document& document, int index) {
    const ActionStream& stream = document.stream;
    const auto looked_up = [&document, &stream, index]() {
        const std::vector<std::size_t>& positions = document.index.header_positions;
        if (index < 0 || static_cast<std::size_t>(index) >= positions.size()) return false;
        const std::size_t h = positions[static_cast<std::size_t>(index)];
        return h != NOT_INDEXED && h + 1 < stream.size() && stream[h] == TILE_HEADER &&
               stream[h + 1] == static_cast<float>(index);
    };
    if (!looked_up()) build_index(document);
    if (!looked_up()) return stream.size();
    return document.index.header_positions[static_cast<std::size_t>(index)];
}

}  // namespace

void set_tile_name(Document& document, int index, const std::string& name) {
    if (index < 0) return;
    auto& names = document.tiles.names;
    if (static_cast<std::size_t>(index) >= names.size()) names.resize(index + 1);
    names[index] = name;
}

const std::string& tile_name(const Document& document, int index) {
    const auto& names = document.tiles.names;
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return NO_NAME;
    return names[index];
}

std::size_t find_tile(const ActionStream& stream, int index) {
    const float wanted = static_cast<float>(index);
    for (std::size_t p = 0; p < stream.size(); ++p) {
        if (stream[p] == TILE_HEADER) {
            ++p;
            if (p < stream.size() && stream[p] == wanted) return p;
        }
    }
    return stream.size();
}

std::vector<StoredTile> stored_tiles(const ActionStream& stream,
                                     const std::vector<std::string>& names) {
    const std::size_t size = stream.size();
    std::vector<StoredTile> tiles;
    std::size_t p = 0;
    while (p < size && stream[p] != END_MARKER) {
        if (stream[p] != TILE_HEADER || p + 1 >= size) {
            ++p;  // the reader's stream never holds a stray number; step over one all the same
            continue;
        }
        StoredTile tile;
        tile.index = round_half_even(stream[p + 1]);
        if (tile.index >= 0 && static_cast<std::size_t>(tile.index) < names.size()) {
            tile.name = names[static_cast<std::size_t>(tile.index)];
        }
        tile.actions = tile_run(stream, p + 1).actions;
        std::size_t q = p + 2 + tile.actions.size();
        if (q + 5 <= size && stream[q] == BOX_MARKER) {
            tile.box = Box{round_half_even(stream[q + 1]), round_half_even(stream[q + 2]),
                           round_half_even(stream[q + 3]), round_half_even(stream[q + 4])};
            q += 5;
        }
        tiles.push_back(tile);
        p = q;
    }
    return tiles;
}

void open_tile(Document& document, int index) {
    const ActionStream& stream = document.stream;
    const std::size_t header = indexed_header(document, index);
    const std::size_t p = header < stream.size() ? header + 1 : stream.size();
    const TileRun run = tile_run(stream, p);
    const std::size_t end = run.end;
    const std::size_t m = end > p ? end - p : 0;
    const std::size_t room = static_cast<std::size_t>(round_half_even(m / 6.0f)) + 1000;
    EditBuffer& edit = document.edit;
    reset_edit_buffer(edit, room);
    for (auto* column : columns(edit)) column->clear();
    for (std::size_t q = 0; q + 5 < run.actions.size(); q += 6) {
        edit.x1.push_back(run.actions[q]);
        edit.y1.push_back(run.actions[q + 1]);
        edit.x2.push_back(run.actions[q + 2]);
        edit.y2.push_back(run.actions[q + 3]);
        edit.colour.push_back(run.actions[q + 4]);
        edit.kind.push_back(run.actions[q + 5]);
    }
    edit.action_count = static_cast<int>(edit.x1.size());
    for (auto* column : columns(edit)) column->push_back(0.0f);
    edit.x1.back() = TILE_HEADER;
    document.last_opened_capacity = room;
    document.buffer_tile = document.current_tile = index;
    document.open_stored_tile = true;
}

void new_untitled_tile(Document& document) {
    const int i = document.stored_tile_count;
    set_tile_name(document, i, UNTITLED);
    document.current_tile = document.buffer_tile = i;
    reset_edit_buffer(document.edit, document.last_opened_capacity);
    document.open_stored_tile = true;
}

Box tile_box(const EditBuffer& edit) {
    Box box;
    box.minx = box.maxx = round_half_even(edit.x1[0]);
    box.miny = box.maxy = round_half_even(edit.y1[0]);
    for (std::size_t k = 0; k < static_cast<std::size_t>(edit.action_count); ++k) {
        const int16_t x1 = round_half_even(edit.x1[k]);
        const int16_t y1 = round_half_even(edit.y1[k]);
        const int16_t x2 = round_half_even(edit.x2[k]);
        const int16_t y2 = round_half_even(edit.y2[k]);
        box.minx = std::min(box.minx, x1);
        box.maxx = std::max(box.maxx, x1);
        if (round_half_even(edit.kind[k]) == KIND_CIRCLE) {
            const int16_t r = x2;  // a circle's third number is its radius
            box.minx = std::min<int16_t>(box.minx, round_half_even(static_cast<float>(x1 - r)));
            box.maxx = std::max<int16_t>(box.maxx, round_half_even(static_cast<float>(x1 + r)));
        } else {
            box.minx = std::min(box.minx, x2);
            box.maxx = std::max(box.maxx, x2);
        }
        box.miny = std::min({box.miny, y1, y2});
        box.maxy = std::max({box.maxy, y1, y2});
    }
    return box;
}

void append_to_edit_buffer(EditBuffer& edit, float x1, float y1, float x2, float y2, float colour,
                           float kind) {
    const std::size_t k = static_cast<std::size_t>(edit.action_count);
    for (auto* column : columns(edit)) {
        if (column->size() < k + 2) column->resize(k + 2, 0.0f);
    }
    edit.x1[k] = x1;
    edit.y1[k] = y1;
    edit.x2[k] = x2;
    edit.y2[k] = y2;
    edit.colour[k] = colour;
    edit.kind[k] = kind;
    edit.action_count += 1;
    edit.x1[k + 1] = TILE_HEADER;
    edit.edits += 1;
    edit.undone.clear();
}

void remove_last_from_edit_buffer(EditBuffer& edit) {
    if (edit.action_count > 0) {
        edit.action_count -= 1;
        edit.edits += 1;
        const auto k = static_cast<std::size_t>(edit.action_count);
        edit.undone.insert(edit.undone.end(), {edit.x1[k], edit.y1[k], edit.x2[k], edit.y2[k],
                                               edit.colour[k], edit.kind[k]});
    }
    edit.revision += 1;
    const std::size_t marker = static_cast<std::size_t>(edit.action_count);
    for (auto* column : columns(edit)) {
        if (column->size() <= marker) column->resize(marker + 1, 0.0f);
    }
    edit.x1[marker] = TILE_HEADER;
}

bool put_back_undone(EditBuffer& edit) {
    if (edit.undone.size() < 6) return false;
    std::vector<float> undone = std::move(edit.undone);
    const float* a = undone.data() + undone.size() - 6;
    append_to_edit_buffer(edit, a[0], a[1], a[2], a[3], a[4], a[5]);
    undone.resize(undone.size() - 6);
    edit.undone = std::move(undone);
    return true;
}

CommitResult commit_tile(Document& document, NavigationRequest request) {
    const bool stepping =
        request == NavigationRequest::NEXT || request == NavigationRequest::PREVIOUS;
    if (stepping && document.stored_tile_count == 0) return CommitResult::NOTHING;
    if (buffer_tile_is_new(document)) {
        if (document.edit.action_count > 0) return CommitResult::NEEDS_NAME;
        return request == NavigationRequest::NEW ? CommitResult::NOTHING : CommitResult::NAVIGATE;
    }
    if (document.empty_document) return CommitResult::NOTHING;
    store_tile_in_place(document, tile_box(document.edit));
    return CommitResult::NAVIGATE;
}

void commit_named_tile(Document& document, const std::string& name) {
    append_tile(document, name, tile_box(document.edit));
}

void store_tile_in_place(Document& document, const Box& box) {
    ActionStream& stream = document.stream;
    const int i = document.buffer_tile;
    const std::size_t h = indexed_header(document, i);
    if (h >= stream.size()) return;  // not stored: nothing to replace
    // The stream's one end marker is its last number: a reader stops at it and
    // every store keeps it there. A stream that does not end so is ended here.
    if (stream.back() != END_MARKER) stream.push_back(END_MARKER);
    std::size_t r = h + 2;
    while (r < stream.size() && !is_header_or_end(stream[r])) ++r;
    RebuildBuffer& record = document.rebuild;
    record.clear();
    record.push_back(TILE_HEADER);
    record.push_back(static_cast<float>(i));
    write_actions_and_box(record, document.edit, box);
    // An unchanged tile takes the room it had; one that grew or shrank moves
    // the tiles after it once, and their places in the index with them.
    const std::ptrdiff_t growth =
        static_cast<std::ptrdiff_t>(record.size()) - static_cast<std::ptrdiff_t>(r - h);
    const auto at = [&stream](std::size_t p) {
        return stream.begin() + static_cast<std::ptrdiff_t>(p);
    };
    if (growth > 0) stream.insert(at(r), static_cast<std::size_t>(growth), 0.0f);
    if (growth < 0) stream.erase(at(r) + growth, at(r));
    std::copy(record.begin(), record.end(), at(h));
    if (growth != 0) {
        for (std::size_t& position : document.index.header_positions) {
            if (position != NOT_INDEXED && position > h) {
                position = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + growth);
            }
        }
    }
}

void append_tile(Document& document, const std::string& name, const Box& box) {
    const int i = document.buffer_tile;
    set_tile_name(document, i, name);
    document.stored_tile_count += 1;
    document.empty_document = false;
    ActionStream& stream = document.stream;
    // The new tile takes the end marker's place (see store_tile_in_place); a
    // stream that does not end with it is cut at its first one.
    if (stream.empty() || stream.back() != END_MARKER) {
        stream.resize(std::min(position_of(stream, 0, END_MARKER), stream.size()));
    } else {
        stream.pop_back();
    }
    const std::size_t h = stream.size();
    stream.push_back(TILE_HEADER);
    stream.push_back(static_cast<float>(i));
    write_actions_and_box(stream, document.edit, box);
    stream.push_back(END_MARKER);
    std::vector<std::size_t>& positions = document.index.header_positions;
    if (i >= 0) {
        if (static_cast<std::size_t>(i) >= positions.size()) {
            positions.resize(static_cast<std::size_t>(i) + 1, NOT_INDEXED);
        }
        if (positions[static_cast<std::size_t>(i)] == NOT_INDEXED) {
            positions[static_cast<std::size_t>(i)] = h;
        }
    }
}
