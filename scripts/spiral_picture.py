#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws docs/spiral.svg, the README's picture of the square-root number spiral.

Every whole number n sits at radius sqrt(n) and at sqrt(n) full turns, counterclockwise from the
0 degree ray on the right. The picture shows the first five rotations (the numbers 1 to 25), the
0 degree ray through the perfect squares and the opposite ray, which the pronic numbers k(k + 1)
lie just short of; the primes are the filled dots.

    python3 scripts/spiral_picture.py            writes docs/spiral.svg
    python3 scripts/spiral_picture.py OUT.svg    writes OUT.svg

Standard library only; the output is the same on every run.
"""

import math
import pathlib
import sys

LAST_NUMBER = 25  # five rotations: 1 to 25, the last square closing the fifth on the 0 degree ray
UNIT = 30.0  # pixels per unit of radius
MARGIN = 54.0  # room for the labels around the outermost turn
SIZE = 2 * (math.sqrt(LAST_NUMBER) * UNIT + MARGIN)
CENTRE = SIZE / 2

SPIRAL_COLOUR = "#8a8a8a"
SQUARE_RAY_COLOUR = "#1f5fbf"
PRONIC_RAY_COLOUR = "#bf7a1f"
PRIME_COLOUR = "#b0202a"
TEXT_COLOUR = "#222222"


def is_prime(n):
    return n > 1 and all(n % d for d in range(2, math.isqrt(n) + 1))


def position(n):
    """The point of the number n (any real n >= 0) in picture coordinates, y pointing down."""
    radius = math.sqrt(n)
    angle = 2 * math.pi * radius
    return CENTRE + UNIT * radius * math.cos(angle), CENTRE - UNIT * radius * math.sin(angle)


def fmt(value):
    return f"{value:.2f}"


def spiral_path():
    # Sampled evenly along the radius, so that the inner turns get as many points as the outer.
    steps = 400
    points = [position((math.sqrt(LAST_NUMBER) * k / steps) ** 2) for k in range(steps + 1)]
    return "M" + " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def ray(angle_turns, colour, dashed):
    reach = (math.sqrt(LAST_NUMBER) + 0.6) * UNIT
    angle = 2 * math.pi * angle_turns
    x = CENTRE + reach * math.cos(angle)
    y = CENTRE - reach * math.sin(angle)
    dash = ' stroke-dasharray="6 4"' if dashed else ""
    return (f'  <line x1="{fmt(CENTRE)}" y1="{fmt(CENTRE)}" x2="{fmt(x)}" y2="{fmt(y)}" '
            f'stroke="{colour}" stroke-width="2"{dash}/>')


def number_mark(n):
    x, y = position(n)
    if is_prime(n):
        dot = f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="4.5" fill="{PRIME_COLOUR}"/>'
    else:
        dot = (f'  <circle cx="{fmt(x)}" cy="{fmt(y)}" r="4" fill="white" '
               f'stroke="{TEXT_COLOUR}" stroke-width="1.2"/>')
    # The label sits just outside the dot, away from the centre; on the 0 degree ray, above it.
    angle = 0.5 * math.pi if math.isqrt(n) ** 2 == n else 2 * math.pi * math.sqrt(n)
    lx = x + 12 * math.cos(angle)
    ly = y - 12 * math.sin(angle) + 4
    label = f'  <text x="{fmt(lx)}" y="{fmt(ly)}" text-anchor="middle">{n}</text>'
    return dot + "\n" + label


def picture():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Made by scripts/spiral_picture.py; edit the script, not this file. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(SIZE)}" height="{fmt(SIZE)}" '
        f'viewBox="0 0 {fmt(SIZE)} {fmt(SIZE)}" font-family="sans-serif" font-size="11" '
        f'fill="{TEXT_COLOUR}">',
        "  <title>The square-root number spiral, numbers 1 to 25</title>",
        "  <desc>Each number n at radius sqrt(n) and sqrt(n) full turns; the perfect squares on "
        "the 0 degree ray, the pronic numbers just short of the opposite ray; primes filled."
        "</desc>",
        '  <rect width="100%" height="100%" fill="white"/>',
        ray(0.0, SQUARE_RAY_COLOUR, dashed=False),
        ray(0.5, PRONIC_RAY_COLOUR, dashed=True),
        f'  <path d="{spiral_path()}" fill="none" stroke="{SPIRAL_COLOUR}" stroke-width="1.2"/>',
    ]
    lines += [number_mark(n) for n in range(1, LAST_NUMBER + 1)]
    lines += [
        f'  <text x="{fmt(SIZE - 6)}" y="{fmt(CENTRE + 20)}" text-anchor="end" '
        f'fill="{SQUARE_RAY_COLOUR}">0° ray: squares</text>',
        f'  <text x="6" y="{fmt(CENTRE + 20)}" fill="{PRONIC_RAY_COLOUR}">180°: pronics</text>',
        f'  <circle cx="14" cy="{fmt(SIZE - 14)}" r="4.5" fill="{PRIME_COLOUR}"/>',
        f'  <text x="24" y="{fmt(SIZE - 10)}">prime</text>',
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def main():
    here = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here / "docs" / "spiral.svg"
    out.write_text(picture(), encoding="utf-8")


if __name__ == "__main__":
    main()
