#!/usr/bin/env python3
"""Writes data/pal256.pal: the default 256-colour palette of the VGA's 320x200 mode.

Levels are 0-63. Entries 0-15 are the sixteen text-mode colours, 16-31 a grey
ramp, 32-247 nine hue wheels of 24 colours (three intensities, each in three
saturations), 248-255 black. Each line is "index red green blue" in the number
form of the texture files (a sign blank, the digits, one blank), CR LF.

Usage: tools/make_palette.py [OUTPUT]   (default: data/pal256.pal beside this folder)
"""
import pathlib
import sys

TEXT_COLOURS = [
    (0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42),
    (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
    (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63),
    (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63),
]
GREYS = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
# Five levels per wheel, lowest to highest: high, then medium, then low saturation,
# for the high, medium and low intensity.
WHEEL_LEVELS = [
    [0, 16, 31, 47, 63], [31, 39, 47, 55, 63], [45, 49, 54, 58, 63],
    [0, 7, 14, 21, 28], [14, 17, 21, 24, 28], [20, 22, 24, 26, 28],
    [0, 4, 8, 12, 16], [8, 10, 12, 14, 16], [11, 12, 13, 15, 16],
]


def hue_wheel(levels):
    """24 colours from blue through magenta, red, yellow, green and cyan."""
    low, high = levels[0], levels[4]
    rising, falling = levels[0:4], levels[4:0:-1]
    wheel = []
    wheel += [(v, low, high) for v in rising]    # blue to magenta
    wheel += [(high, low, v) for v in falling]   # magenta to red
    wheel += [(high, v, low) for v in rising]    # red to yellow
    wheel += [(v, high, low) for v in falling]   # yellow to green
    wheel += [(low, high, v) for v in rising]    # green to cyan
    wheel += [(low, v, high) for v in falling]   # cyan to blue
    return wheel


def palette():
    colours = list(TEXT_COLOURS) + [(g, g, g) for g in GREYS]
    for levels in WHEEL_LEVELS:
        colours += hue_wheel(levels)
    colours += [(0, 0, 0)] * 8
    assert len(colours) == 256
    return colours


def number(value):
    return ("-" if value < 0 else " ") + str(abs(value)) + " "


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "pal256.pal"
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    lines = [number(i) + "".join(number(v) for v in rgb) for i, rgb in enumerate(palette())]
    output.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))


if __name__ == "__main__":
    main()
