"""Small helpers shared by the Corvane artwork generators.

Everything here is plain Pillow + NumPy.  Shapes are drawn on large
supersampled masks and box-filtered down, which gives clean anti-aliased
edges without needing a vector renderer.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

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

def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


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


# ---------------------------------------------------------------------------
# Lattice value noise evaluable at arbitrary coordinates
# ---------------------------------------------------------------------------

_PERM_CACHE = {}


def _perm(seed):
    if seed not in _PERM_CACHE:
        rng = np.random.default_rng(seed)
        p = rng.permutation(1024).astype(np.int64)
        vals = rng.random(1024).astype(np.float32)
        _PERM_CACHE[seed] = (np.concatenate([p, p]), vals)
    return _PERM_CACHE[seed]


def lattice(ix, iy, seed=0):
    """Pseudo-random value in [0,1) for integer lattice coordinates."""
    p, vals = _perm(seed)
    return vals[p[(p[ix & 1023] + iy) & 2047] & 1023]


def noise2(u, v, seed=0):
    """Smooth 2-D value noise at float coordinates (any array shape)."""
    iu = np.floor(u)
    iv = np.floor(v)
    fu = (u - iu).astype(np.float32)
    fv = (v - iv).astype(np.float32)
    iu = iu.astype(np.int64)
    iv = iv.astype(np.int64)
    su = fu * fu * (3 - 2 * fu)
    sv = fv * fv * (3 - 2 * fv)
    a = lattice(iu, iv, seed)
    b = lattice(iu + 1, iv, seed)
    c = lattice(iu, iv + 1, seed)
    d = lattice(iu + 1, iv + 1, seed)
    return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv


def fbm2(u, v, octaves=5, seed=0, gain=0.5, lac=2.03):
    total = np.zeros(np.broadcast(u, v).shape, np.float32)
    amp, norm, f = 1.0, 0.0, 1.0
    for o in range(octaves):
        total += amp * noise2(u * f + o * 17.13, v * f - o * 9.71, seed + o)
        norm += amp
        amp *= gain
        f *= lac
    return total / norm
