"""The application icon: the logo's altimeter dial on a rounded square.

The square carries the alarm page's blue gradient (dark at the top, light
at the bottom), so the icon in the menu and the window look like one
product.  The same geometry is written twice: as an SVG for the scalable
hicolor icon and rasterised to PNGs at the fixed hicolor sizes, so the two
never drift apart.
"""

import math
import os

import numpy as np
from PIL import Image

from artlib import MaskCanvas, hex_rgb
from logo import ACCENT, WHITE, _mark

APP_ID = "com.corvane.Classic"
UNITS = 256
SIZES = (48, 64, 128, 256)

TOP = "#0B2A5B"                      # the alarm page gradient's ends
BOTTOM = "#3F8ED8"
SQUARE = (16, 16, 240, 240)          # hicolor icons keep a small margin
CORNER = 46
DIAL_R = 86


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(rgb)


class SvgCanvas:
    """Records the MaskCanvas calls the dial mark makes, as SVG elements."""

    def __init__(self, colour):
        self.colour = colour
        self.parts = []

    def arc(self, cx, cy, r, a0, a1, width, fill=255, caps="round", steps=None):
        if abs(a1 - a0) >= 360:
            self.parts.append(
                '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="none" stroke="%s" stroke-width="%.2f"/>'
                % (cx, cy, r, self.colour, width))
            return
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        large = 1 if abs(a1 - a0) > 180 else 0
        self.parts.append(
            '<path d="M%.2f %.2fA%.2f %.2f 0 %d 1 %.2f %.2f" fill="none" stroke="%s" '
            'stroke-width="%.2f" stroke-linecap="%s"/>'
            % (x0, y0, r, r, large, x1, y1, self.colour, width, "round" if caps == "round" else "butt"))

    def line(self, p0, p1, width, fill=255, caps="round"):
        self.parts.append(
            '<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%.2f" stroke-linecap="%s"/>'
            % (p0[0], p0[1], p1[0], p1[1], self.colour, width, "round" if caps == "round" else "butt"))

    def poly(self, pts, fill=255):
        self.parts.append('<polygon points="%s" fill="%s"/>'
                          % (" ".join("%.2f,%.2f" % p for p in pts), self._fill(fill)))

    def circle(self, cx, cy, r, fill=255):
        self.parts.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (cx, cy, r, self._fill(fill)))

    def _fill(self, fill):
        # A cut-out shows the square beneath; the gradient is in user space, so filling with it matches.
        return self.colour if fill else "url(#square)"


def render_svg(out_path):
    white, accent = SvgCanvas(_hex(WHITE)), SvgCanvas(_hex(ACCENT))
    _mark(white, accent, UNITS / 2, UNITS / 2, DIAL_R)
    x0, y0, x1, y1 = SQUARE
    svg = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (UNITS, UNITS, UNITS, UNITS),
        '<defs><linearGradient id="square" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
        % (y0, y1, TOP, BOTTOM),
        '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="url(#square)"/>'
        % (x0, y0, x1 - x0, y1 - y0, CORNER),
    ] + accent.parts + white.parts + ["</svg>", ""]
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "w") as f:
        f.write("\n".join(svg))
    return out_path


def render_png(out_path, size):
    units_per_px = UNITS / size
    square = MaskCanvas(size, size, units_per_px, ss=8)
    square.rrect(*SQUARE, CORNER)
    white = MaskCanvas(size, size, units_per_px, ss=8)
    accent = MaskCanvas(size, size, units_per_px, ss=8)
    _mark(white, accent, UNITS / 2, UNITS / 2, DIAL_R)

    sa = np.asarray(square.result(), np.float32) / 255
    wa = np.asarray(white.result(), np.float32) / 255
    aa = np.asarray(accent.result(), np.float32) / 255

    ys = (np.arange(size, dtype=np.float32) + 0.5) * units_per_px
    t = np.clip((ys - SQUARE[1]) / (SQUARE[3] - SQUARE[1]), 0, 1)[:, None, None]
    top = np.array(hex_rgb(TOP), np.float32) / 255
    bottom = np.array(hex_rgb(BOTTOM), np.float32) / 255
    rgb = np.broadcast_to(top + (bottom - top) * t, (size, size, 3))
    for colour, a in ((ACCENT, aa), (WHITE, wa)):
        col = np.array(colour, np.float32) / 255
        rgb = col * a[..., None] + rgb * (1 - a[..., None])
    img = np.dstack([rgb, sa])
    im = Image.fromarray(np.clip(img * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    im.save(out_path, optimize=True)
    return out_path


def render(hicolor_dir):
    written = [render_svg(os.path.join(hicolor_dir, "scalable", "apps", APP_ID + ".svg"))]
    for size in SIZES:
        written.append(render_png(os.path.join(hicolor_dir, "%dx%d" % (size, size), "apps", APP_ID + ".png"), size))
    return written
