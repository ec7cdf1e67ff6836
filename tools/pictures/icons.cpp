/*
 * Draws small pictures, each on a fresh 16 x 16 surface that is returned to the caller, and copies
 * them to a screen with put_icon. An icon function paints its filled shapes first, then calls
 * outline to give them a black border, and last adds the details that must stay without one. That
 * order matters, since outline borders every pixel that is not 0, black ones included. No state is
 * kept between calls.
 */
#include "icons.h"

#include "art.h"

namespace {

// Shapes that get a border keep to columns and rows 1 to 14, because outline adds pixels only
// inside the surface and a shape touching the edge would lose its border there.
constexpr int ICON_SIZE = 16;

// One drawing laid over another, colour 0 leaving the one below.
void overlay(Surface& icon, const Surface& layer) {
    // The corners are inclusive, so 0 to ICON_SIZE - 1 covers the whole icon.
    block_copy(layer, 0, 0, ICON_SIZE - 1, ICON_SIZE - 1, icon, 0, 0);
}

// An arrow to the right, or mirrored to the left.
Surface icon_arrow(bool to_the_right) {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(icon, 1, 6, 7, 9, GREEN);
    // The head is built from upright strokes that lose a pixel at both ends with each step: column
    // 8 spans rows 2 to 13, column 13 only rows 7 and 8, which is the tip.
    for (int c = 8; c <= 13; ++c) box_draw(icon, c, c - 6, c, 21 - c, GREEN);
    outline(icon, BLACK);
    if (to_the_right) return icon;
    // The mirror image needs a second surface, as flipping in place would overwrite pixels not yet
    // read. It is made after the outline, so the border is flipped along with the arrow: column 1
    // goes to column 14.
    Surface mirrored = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            pixel_put(mirrored, ICON_SIZE - 1 - x, y, pixel_get(icon, x, y));
        }
    }
    return mirrored;
}

}  // namespace

// An arrow pointing back to the left, its shaft bending down on the right.
Surface icon_undo() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    // Column 1 is the single pixel at row 6, the tip; column 5 spans rows 2 to 10.
    for (int c = 1; c <= 5; ++c) line_draw(icon, c, 7 - c, c, 5 + c, LIGHT_BLUE);  // the head
    box_draw(icon, 6, 5, 9, 7, LIGHT_BLUE);
    for (int y = 5; y <= 10; ++y) {
        for (int x = 9; x <= 14; ++x) {
            // Squared distance from (9, 10), which avoids a square root. Keeping 9 to 25 leaves a
            // quarter ring between radius 3 and radius 5: (12, 7) gives 18 and is painted, (14, 6)
            // gives 41 and is not. At column 9 the ring covers rows 5 to 7, like the shaft, and at
            // row 10 columns 12 to 14, like the box below, so the three parts join without a step.
            const int d2 = (x - 9) * (x - 9) + (y - 10) * (y - 10);
            if (d2 >= 9 && d2 <= 25) pixel_put(icon, x, y, LIGHT_BLUE);
        }
    }
    box_draw(icon, 12, 10, 14, 13, LIGHT_BLUE);
    outline(icon, BLACK);
    return icon;
}

Surface icon_pipette() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........nn...",
                  "..........nnnn..",
                  "..........nnnn..",
                  ".........ssnn...",
                  "........wsss....",
                  ".......wwws.....",
                  "......wwrw......",
                  ".....wwrw.......",
                  "....wwrw........",
                  "...wwrw.........",
                  "...wrw..........",
                  "..ww............",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    // Placed after the outline, just below its corner at (1, 14), so the drop gets no border of
    // its own.
    pixel_put(icon, 1, 15, RED);  // a drop of the colour picked up
    return icon;
}

Surface icon_pencil() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........pp...",
                  "..........pppp..",
                  ".........sppp...",
                  "........yssp....",
                  ".......yyys.....",
                  "......yyyy......",
                  ".....yyyy.......",
                  "....yyyy........",
                  "...tyyy.........",
                  "...tty..........",
                  "..ktt...........",
                  "..kk............",
                  "................",
                  "................",
              });
    // The trail comes after this call, so it stays a thin line; outlined, it would merge into a
    // black smear beside the pencil's tip.
    outline(icon, BLACK);
    // The freeform trail it leaves.
    paint_art(icon, 0, 13,
              {
                  "...........nn...",
                  ".....n...nn..n..",
                  "......nnn.....n.",
              });
    return icon;
}

Surface icon_line() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........bbb..",
                  "...........bbb..",
                  "...........bbb..",
                  "................",
                  "................",
                  "................",
                  "................",
                  "................",
                  "................",
                  "..bbb...........",
                  "..bbb...........",
                  "..bbb...........",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    // Three parallel strokes make one thick diagonal: x + y is 15 along the middle one, 14 and 16
    // along its neighbours. The middle stroke ends on the facing corners of the two squares, (4,
    // 11) and (11, 4). Drawn before the outline, the diagonal would come out wider.
    line_draw(icon, 4, 11, 11, 4, BLACK);
    line_draw(icon, 4, 10, 10, 4, BLACK);
    line_draw(icon, 5, 11, 11, 5, BLACK);
    return icon;
}

// A tipped bucket with paint running out of its mouth.
Surface icon_bucket() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // The bucket's axis runs down to the right, at 45 degrees.
            const int across = x - y;
            const int along = x + y;
            // In these turned coordinates the bucket is a plain rectangle, so four limits cut it
            // out: (6, 4) has across 2 and along 10 and is inside, (4, 4) has along 8 and is not.
            if (across < -4 || across > 4 || along < 9 || along > 20) continue;
            int colour = GREY_45;
            // Tested before the sides, so the paint fills the full width of the mouth: (12, 8) has
            // across 4 but along 20, and turns red.
            if (along >= 19) {
                colour = RED;  // the mouth, full of paint
            } else if (across == -3 || across == -2) {
                colour = GREY_56;  // light on the upper side
            } else if (across >= 3) {
                colour = GREY_28;
            }
            pixel_put(icon, x, y, colour);
        }
    }
    paint_art(icon, 0, 12,
              {
                  "............r...",
                  "............rr..",
                  "............rr..",
              });
    // The running paint is already there and shares the bucket's border. The handle has to wait,
    // as outline would count its black pixels as painted and thicken them.
    outline(icon, BLACK);
    // The handle, over the bucket's bottom.
    paint_art(icon, 0, 0,
              {
                  "................",
                  "....kkk.........",
                  "...k...k........",
                  "..k.....k.......",
                  ".k..............",
                  ".k..............",
                  ".k..............",
                  "..k.............",
              });
    return icon;
}

Surface icon_rectangle() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    // Columns 1 to 14 put the border exactly on the icon's edge columns, 0 and 15.
    box_draw(icon, 1, 4, 14, 11, BLUE);
    outline(icon, BLACK);
    return icon;
}

Surface icon_square() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(icon, 3, 3, 12, 12, GREEN);
    outline(icon, BLACK);
    return icon;
}

Surface icon_circle() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    ellipse_draw(icon, 7, 8, 5, 5, RED);
    // Radius 6 around (7, 8) reaches columns 1 to 13 and rows 2 to 14, which leaves room for the
    // border.
    ellipse_draw(icon, 7, 8, 6, 6, RED);
    outline(icon, BLACK);
    return icon;
}

// A blank page with its corner folded, and a plus.
Surface icon_new() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 1; y <= 14; ++y) {
        for (int x = 2; x <= 11; ++x) {
            // The fold is 0 on the diagonal from (8, 1) to (11, 4), drawn black. At (9, 1) it is
            // 1, so the pixel stays empty; at (9, 3) it is -1, and the pixel becomes part of the
            // grey flap.
            const int fold = (x - 8) - (y - 1);  // the corner beyond the fold is cut away
            if (fold > 0) continue;
            pixel_put(icon, x, y, fold == 0 ? BLACK : (x >= 8 && y <= 4 ? GREY_50 : WHITE));
        }
    }
    outline(icon, BLACK);
    // The plus gets a surface of its own because outline colours only empty pixels: painted
    // straight onto the page, it would have no border where the page lies behind it.
    Surface plus = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(plus, 11, 8, 12, 14, GREEN);
    box_draw(plus, 9, 10, 14, 12, GREEN);
    outline(plus, BLACK);
    overlay(icon, plus);
    return icon;
}

Surface icon_next() {
    return icon_arrow(true);
}
Surface icon_previous() {
    return icon_arrow(false);
}

Surface icon_save() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  ".BBssssssssBB...",
                  ".BBsssssnnsBBB..",
                  ".BBsssssnnsBBBB.",
                  ".BBsssssnnsBBBB.",
                  ".BBssssssssBBBB.",
                  ".BBBBBBBBBBBBBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwrrrrrrrrwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwggggggggwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwggggggggwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBBBBBBBBBBBBB.",
                  "................",
              });
    // The white and grey areas are painted pixels too, so the border runs only around the outside,
    // following the stepped corner at the top right.
    outline(icon, BLACK);
    return icon;
}

Surface icon_load() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "................",
                  ".oooo...........",
                  ".oooooooooooo...",
                  ".ooowwwwwwwoo...",
                  ".oowwwwwwwwwo...",
                  ".oooyyyyyyyyyyy.",
                  ".ooyyyyyyyyyyyy.",
                  ".ooyyyyyyyyyyy..",
                  ".oyyyyyyyyyyyy..",
                  ".oyyyyyyyyyyy...",
                  ".yyyyyyyyyyyy...",
                  "................",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    return icon;
}

// Expects an icon of ICON_SIZE by ICON_SIZE; (x, y) is where its top-left pixel lands. As in
// overlay, colour 0 leaves what is below, so the screen shows through around the shape.
void put_icon(Surface& screen, const Surface& icon, int x, int y) {
    block_copy(icon, 0, 0, ICON_SIZE - 1, ICON_SIZE - 1, screen, x, y);
}
