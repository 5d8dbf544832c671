"""Small helpers shared by the Corvane artwork generators.

Everything here is plain Pillow + NumPy.  Shapes are drawn on large
supersampled masks and box-filtered down, which gives clean anti-aliased
edges without needing a vector renderer.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIRS = [
    "/usr/share/fonts/truetype/lato",
    "/usr/share/fonts/truetype/dejavu",
]


def font(name, size):
    """Load a TrueType font by file name from the Debian font directories."""
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    raise SystemExit(
        "Font %s not found - install the Debian package fonts-lato "
        "(see tools/artwork/README.md)" % name)


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


# ---------------------------------------------------------------------------
# Supersampled vector-ish drawing on a grayscale coverage mask
# ---------------------------------------------------------------------------

class MaskCanvas:
    """A coverage mask addressed in design units.

    ``units`` design units map onto ``px`` output pixels; drawing happens
    ``ss`` times larger and is box-filtered down by :meth:`result`.
    """

    def __init__(self, width_px, height_px, units_per_px=1.0, ss=8):
        self.ss = ss
        self.k = ss / units_per_px          # supersampled pixels per unit
        self.w = width_px
        self.h = height_px
        self.img = Image.new("L", (width_px * ss, height_px * ss), 0)
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pt):
        return (pt[0] * self.k, pt[1] * self.k)

    def poly(self, pts, fill=255):
        self.d.polygon([self._p(p) for p in pts], fill=fill)

    def circle(self, cx, cy, r, fill=255):
        k = self.k
        self.d.ellipse([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k],
                       fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill=255):
        k = self.k
        self.d.ellipse([x0 * k, y0 * k, x1 * k, y1 * k], fill=fill)

    def rrect(self, x0, y0, x1, y1, r, fill=255):
        k = self.k
        r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        self.d.rounded_rectangle([x0 * k, y0 * k, x1 * k - 1, y1 * k - 1],
                                 radius=r * k, fill=fill)

    def line(self, p0, p1, width, fill=255, caps="round"):
        """A thick segment with round or butt caps."""
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                   (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill)
        if caps == "round":
            self.circle(x0, y0, width / 2, fill)
            self.circle(x1, y1, width / 2, fill)

    def polyline(self, pts, width, fill=255):
        for a, b in zip(pts, pts[1:]):
            self.line(a, b, width, fill)

    def arc(self, cx, cy, r, a0, a1, width, fill=255, caps="round", steps=None):
        """Thick circular arc; angles in degrees, 0 = 3 o'clock, clockwise."""
        steps = steps or max(8, int(abs(a1 - a0) / 2))
        outer, inner = [], []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            c, s = math.cos(a), math.sin(a)
            outer.append((cx + (r + width / 2) * c, cy + (r + width / 2) * s))
            inner.append((cx + (r - width / 2) * c, cy + (r - width / 2) * s))
        self.poly(outer + inner[::-1], fill)
        if caps == "round":
            for a in (a0, a1):
                a = math.radians(a)
                self.circle(cx + r * math.cos(a), cy + r * math.sin(a), width / 2, fill)

    def text(self, xy, s, fnt, fill=255, anchor="la"):
        """Text at design-unit position; fnt must be sized for supersampling."""
        self.d.text(self._p(xy), s, font=fnt, fill=fill, anchor=anchor)

    def result(self):
        return self.img.reduce(self.ss)


def colorize(mask, rgb, alpha_scale=1.0):
    """Turn a coverage mask into an RGBA image of a single colour."""
    out = Image.new("RGBA", mask.size, tuple(rgb) + (0,))
    a = mask if alpha_scale == 1.0 else mask.point(lambda v: int(v * alpha_scale + 0.5))
    out.putalpha(a)
    return out


def rotate_pts(pts, angle_deg, origin):
    a = math.radians(angle_deg)
    c, s = math.cos(a), math.sin(a)
    ox, oy = origin
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c)
            for x, y in pts]


# ---------------------------------------------------------------------------
# NumPy image helpers
# ---------------------------------------------------------------------------

def to_float(img):
    return np.asarray(img, dtype=np.float32) / 255.0


def from_float(arr, mode=None):
    a = np.clip(arr * 255.0 + 0.5, 0, 255).astype(np.uint8)
    return Image.fromarray(a, mode) if mode else Image.fromarray(a)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def gradient_stops(t, stops):
    """Piecewise-linear colour ramp.  ``stops`` = [(pos, (r,g,b) 0..1), ...]."""
    t = np.asarray(t, dtype=np.float32)
    pos = np.array([s[0] for s in stops], dtype=np.float32)
    cols = np.array([s[1] for s in stops], dtype=np.float32)
    out = np.empty(t.shape + (3,), dtype=np.float32)
    for c in range(3):
        out[..., c] = np.interp(t, pos, cols[:, c])
    return out


def blur(arr, sigma):
    """Gaussian blur (standard deviation ``sigma`` px) of a float array.

    Works on 2-D or H x W x C arrays; done in the frequency domain with
    reflective padding so edges do not wrap around.
    """
    if sigma <= 0:
        return arr
    pad = int(3 * sigma) + 1
    if arr.ndim == 2:
        a = np.pad(arr, pad, mode="reflect")
    else:
        a = np.pad(arr, ((pad, pad), (pad, pad), (0, 0)), mode="reflect")
    h, w = a.shape[:2]
    fy = np.fft.fftfreq(h).astype(np.float32)[:, None]
    fx = np.fft.rfftfreq(w).astype(np.float32)[None, :]
    g = np.exp(-2.0 * (math.pi ** 2) * (sigma ** 2) * (fx ** 2 + fy ** 2))
    if arr.ndim == 2:
        out = np.fft.irfft2(np.fft.rfft2(a) * g, s=(h, w))
    else:
        out = np.stack([np.fft.irfft2(np.fft.rfft2(a[..., i]) * g, s=(h, w))
                        for i in range(a.shape[2])], axis=-1)
    return out[pad:pad + arr.shape[0], pad:pad + arr.shape[1]].astype(np.float32)


def value_noise(h, w, cell, rng, aspect=1.0):
    """Smooth value noise: random lattice upsampled bicubically.

    ``cell`` is the lattice spacing in pixels (horizontal); ``aspect`` > 1
    stretches features horizontally.
    """
    gw = max(2, int(w / cell) + 3)
    gh = max(2, int(h / (cell / aspect)) + 3)
    grid = rng.random((gh, gw)).astype(np.float32)
    im = Image.fromarray(grid, "F").resize((int(gw * cell), int(gh * cell / aspect)),
                                           Image.BICUBIC)
    arr = np.asarray(im, dtype=np.float32)
    oy = int(rng.integers(0, max(1, arr.shape[0] - h)))
    ox = int(rng.integers(0, max(1, arr.shape[1] - w)))
    return arr[oy:oy + h, ox:ox + w]


def fbm(h, w, base_cell, octaves, rng, aspect=1.0, gain=0.5, lacunarity=2.0):
    total = np.zeros((h, w), np.float32)
    amp, cell, norm = 1.0, float(base_cell), 0.0
    for _ in range(octaves):
        total += amp * value_noise(h, w, max(cell, 1.5), rng, aspect)
        norm += amp
        amp *= gain
        cell /= lacunarity
    return total / norm


def rounded_rect_sdf(h, w, cx, cy, hw, hh, r):
    """Signed distance (pixels) to a rounded rectangle; negative inside."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    qx = np.abs(x - cx) - (hw - r)
    qy = np.abs(y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def superellipse_sdf(h, w, cx, cy, a, b, n):
    """Approximate signed distance to a superellipse |x/a|^n + |y/b|^n = 1."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    u = np.abs(x - cx) / a
    v = np.abs(y - cy) / b
    f = (u ** n + v ** n) ** (1.0 / n) - 1.0
    # scale the implicit function to roughly pixel units
    gx = np.gradient(f, axis=1)
    gy = np.gradient(f, axis=0)
    g = np.hypot(gx, gy) + 1e-6
    return f / g
