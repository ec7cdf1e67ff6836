#pragma once

// One rectangle for every place on the screen and in the pictures: both
// corners belong to it. Most zones answer on their edges too (contains); a few
// answer only strictly inside, so that neighbours sharing an edge never both
// take a point (strictly_contains).
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

constexpr bool contains(const Rect& r, int x, int y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

constexpr bool strictly_contains(const Rect& r, int x, int y) {
    return x > r.x1 && x < r.x2 && y > r.y1 && y < r.y2;
}

// The same rectangle moved by (dx, dy): a window's part where the window lies.
constexpr Rect moved(const Rect& r, int dx, int dy) {
    return {r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy};
}

constexpr int width_of(const Rect& r) {
    return r.x2 - r.x1 + 1;
}

constexpr int height_of(const Rect& r) {
    return r.y2 - r.y1 + 1;
}
