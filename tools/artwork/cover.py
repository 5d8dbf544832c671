"""Splash / connect-screen background: sunset seen from jump altitude.

A procedural painting: graded dusk sky, low sun, high cirrus, a sea of
cumulus below, a distant cloud bank on the horizon and a few ram-air
canopies drifting in the evening light.  The middle of the frame is kept calm because the "Connect" button
sits there.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

from artlib import fbm2, gradient_stops, smoothstep

W, H = 1600, 1000           # the picture is drawn in these units
# The stored picture is SCALE times the drawing: 2304x1440, which covers the
# default 1100x720 window on a 2x display pixel for pixel, and on a normal
# display when the JPEG decoder halves it, which costs less than a full decode.
SCALE = 1.44
SUN = (1165.0, 668.0)
HORIZON_Y = 700.0
CURVE = 0.000030            # gentle curvature of the horizon


def _c(*rgb):
    return tuple(v / 255.0 for v in rgb)


SKY_STOPS = [
    (0.00, _c(255, 201, 150)),
    (0.035, _c(252, 180, 140)),
    (0.10, _c(236, 156, 146)),
    (0.20, _c(196, 146, 170)),
    (0.33, _c(128, 128, 184)),
    (0.50, _c(72, 104, 172)),
    (0.72, _c(34, 66, 140)),
    (1.00, _c(12, 30, 84)),
]


def horizon(x):
    return HORIZON_Y + CURVE * (x - W / 2) ** 2


def _grid(density):
    """Pixel centres, in drawing units, of a raster with density pixels per unit."""
    h, w = int(round(H * density)), int(round(W * density))
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    return xs * (W / w) + 0.5 * (W / w), ys * (H / h) + 0.5 * (H / h)


# ---------------------------------------------------------------------------

def sky(x, y):
    hy = horizon(x)
    e = np.clip((hy - y) / hy, 0, 1)
    col = gradient_stops(e, SKY_STOPS)
    # slightly warmer towards the sun side, cooler on the far left
    side = smoothstep(0, W, x)[..., None]
    warm = np.array([0.05, 0.015, -0.035], np.float32)
    low = (1 - smoothstep(0.0, 0.55, e))[..., None]
    col = col + (side - 0.5) * warm * 2 * low
    return col


def sun_glow(x, y):
    dx = (x - SUN[0]) * 0.62
    dy = (y - SUN[1])
    r = np.sqrt(dx * dx + dy * dy)
    core = np.exp(-(r / 22.0) ** 4)
    halo = np.exp(-r / 80.0) * 0.50 + np.exp(-r / 320.0) * 0.28
    wide = np.exp(-(np.abs(x - SUN[0]) / 700.0)) * np.exp(-np.abs(y - horizon(x)) / 90.0) * 0.22
    return core, halo + wide


def cirrus(x, y):
    """Thin, wind-combed high cloud in the upper sky."""
    u = x / 900.0
    v = y / 95.0
    warp = fbm2(x / 500.0, y / 300.0, 3, seed=41) * 2.2
    n = fbm2(u + warp * 0.35, v + warp, 6, seed=7, gain=0.55)
    streak = fbm2(x / 220.0 + warp, y / 9.0, 4, seed=19)
    d = smoothstep(0.50, 0.75, n) * (0.45 + 0.75 * streak)
    # keep to the upper sky and away from the middle of the frame
    band = smoothstep(60, 170, y) * smoothstep(520, 300, y)
    cx, cy = (x - W / 2) / 520.0, (y - H / 2) / 260.0
    calm = 1 - 0.75 * np.exp(-(cx * cx + cy * cy))
    return np.clip(d * band * calm, 0, 1)


def below_horizon(x, y):
    """Under the horizon only haze shows between the distant clouds."""
    hy = horizon(x)
    below = smoothstep(-0.6, 0.6, y - hy)
    return sky(x, hy - 4), below


def cloud_bank(x, y):
    """Towering cumulus far away on the left part of the horizon."""
    hy = horizon(x)
    # profile of the bank's top edge
    envelope = (np.exp(-((x - 420) / 260.0) ** 2) * 95 +
                np.exp(-((x - 140) / 160.0) ** 2) * 55 +
                np.exp(-((x - 760) / 150.0) ** 2) * 38)
    lump = fbm2(x / 60.0, 0.5, 4, seed=61)
    top = hy - envelope * (0.6 + 0.7 * lump) - 6
    # billowy interior
    n = fbm2(x / 45.0, y / 32.0, 4, seed=67)
    edge = (y - top) / 14.0 + (n - 0.5) * 2.4
    dens = smoothstep(-0.4, 1.2, edge) * smoothstep(hy + 6, hy - 2, y)
    # lit from the right by the sun, shaded on the left
    n2 = fbm2((x + 9) / 45.0, (y + 6) / 32.0, 4, seed=67)
    lit = np.clip((n2 - n) * 4.5 + 0.5 + (x - 420) / 900.0, 0, 1)
    topness = smoothstep(28, 0, y - top)
    col_sh = np.array(_c(172, 138, 170), np.float32)
    col_lit = np.array(_c(255, 204, 178), np.float32)
    col = col_sh + (col_lit - col_sh) * (0.35 * lit + 0.65 * topness * lit)[..., None]
    return col, np.clip(dens, 0, 1) * 0.92


def cloud_sea(img, x, y, layers=9):
    """An undercast of cumulus rolling away to the horizon, painted as a
    stack of billowy banks from far to near.  Each bank is lit from behind
    by the low sun: bright, warm crests and cool lavender bodies.  Distant
    banks are small and hazy, near ones big and saturated."""
    hy = horizon(x)
    for i in range(layers):
        p = i / (layers - 1)
        s = 0.55 + 7.5 * p ** 1.6                   # feature scale
        base = hy + 4 + (H + 30 - hy) * p ** 1.35
        seed = 300 + i * 13
        # ragged crest line: a few big heaps, many small turrets
        heaps = fbm2(x / (260.0 * s) + i * 3.1, 0.3 * i, 3, seed=seed)
        turrets = fbm2(x / (55.0 * s) + i * 1.7, 0.7 * i, 4, seed=seed + 1)
        top = base - s * (26.0 * heaps + 22.0 * turrets) - 4 * s
        rows = y > (top.min() - 40 * s)
        if not rows.any():
            continue
        r0 = int(np.argmax(rows.any(axis=1)))
        xx, yy, tt = x[r0:], y[r0:], top[r0:]
        octs = 5 + int(round(3 * p))
        n = fbm2(xx / (48.0 * s), yy / (30.0 * s), octs, seed=seed + 2)
        edge_px = (yy - tt) + (n - 0.5) * 2.6 * 12.0 * s
        soft = 2.0 + 2.2 * math.sqrt(s)
        dens = smoothstep(-soft, soft, edge_px - soft)
        # light: compare density a little towards the sun (up and right)
        sxd = np.clip((SUN[0] - xx) / 250.0, -1, 1) * 7.0 * s
        n2 = fbm2((xx + sxd) / (48.0 * s), (yy - 6.0 * s) / (30.0 * s), octs, seed=seed + 2)
        lit = np.clip((n - n2) * 6.0 + 0.35, 0, 1)
        depth = np.clip((yy - tt) / (70.0 * s), 0, 1)     # 0 at crest
        crest = 1 - smoothstep(0.0, 0.35, depth)
        warm = np.exp(-np.abs(xx - SUN[0]) / (700.0 + 900.0 * p))
        haze = (1 - p) ** 2.2
        sh = gradient_stops(np.full(xx.shape, p, np.float32), [
            (0.0, _c(196, 150, 168)), (0.5, _c(126, 112, 160)), (1.0, _c(62, 66, 120))])
        lt = gradient_stops(np.full(xx.shape, p, np.float32), [
            (0.0, _c(255, 210, 178)), (0.5, _c(255, 196, 168)), (1.0, _c(250, 176, 150))])
        # bodies get deeper further below each crest
        sh = sh * (1 - 0.35 * depth[..., None] * p)
        amt = np.clip(0.55 * crest * (0.45 + 0.8 * warm) + 0.5 * lit * crest
                      + 0.18 * lit, 0, 1)
        col = sh + (lt - sh) * amt[..., None]
        # silver lining right at the crest, strongest near the sun
        rim = np.exp(-np.maximum(yy - tt + (n - 0.5) * 20 * s, 0) / (2.2 * s))
        col = col + np.array(_c(255, 226, 190)) * (rim * (0.25 + 0.6 * warm) * 0.5)[..., None]
        hz = sky(xx, hy[r0:] - 6)
        col = col * (1 - haze * 0.75) + hz * haze * 0.75
        a = dens[..., None]
        img[r0:] = img[r0:] * (1 - a) + col * a
    return img


# ---------------------------------------------------------------------------
# Canopies
# ---------------------------------------------------------------------------

def _canopy_layer(cx, cy, width, tilt_deg, fabric, rim_rgb, alpha=1.0, ss=4):
    """A ram-air canopy and its jumper, back-lit against the evening sky.

    ``width`` is the span in pixels.  Returns a premultiplied RGBA float
    array plus its top-left position.
    """
    wpx = int(width * 1.6) + 16
    hpx = int(width * 1.5) + 16
    S = ss
    w = width * S
    ox, oy = wpx * S / 2, 8 * S + w * 0.12
    span = w / 2
    fab = Image.new("L", (wpx * S, hpx * S), 0)       # fabric coverage
    lines = Image.new("L", (wpx * S, hpx * S), 0)     # suspension lines
    rim = Image.new("L", (wpx * S, hpx * S), 0)       # sunlit upper surface
    body = Image.new("L", (wpx * S, hpx * S), 0)      # jumper
    df, dl, dr, db = (ImageDraw.Draw(i) for i in (fab, lines, rim, body))

    n = 60
    top, bot = [], []
    for i in range(n + 1):
        t = -1 + 2 * i / n
        droop = abs(t) ** 2.4 * w * 0.17            # arched (anhedral) wing
        thick = w * 0.115 * math.sqrt(max(0.0, 1 - (t * 0.97) ** 2)) + w * 0.02
        px = ox + t * span * (1 - 0.04 * t * t)
        top.append((px, oy + droop - thick * 0.55))
        bot.append((px, oy + droop + thick * 0.45))
    df.polygon(top + bot[::-1], fill=255)
    dr.line(top, fill=255, width=max(S, int(w * 0.03)), joint="curve")

    # jumper hangs below; lines gather into two risers at the shoulders
    jx, jy = ox + w * 0.015, oy + w * 0.74
    bw = w * 0.034
    shoulders = [(jx - bw * 0.9, jy - bw * 0.6), (jx + bw * 0.9, jy - bw * 0.6)]
    for i in range(0, n + 1, 10):
        tgt = shoulders[0] if i < n / 2 else shoulders[1]
        dl.line([bot[i], tgt], fill=255, width=max(1, int(S * 0.45)))
    # head, torso, legs, arms up to the toggles
    db.ellipse([jx - bw * 0.6, jy - bw * 1.9, jx + bw * 0.6, jy - bw * 0.7], fill=255)
    db.rounded_rectangle([jx - bw * 0.85, jy - bw * 0.75, jx + bw * 0.85, jy + bw * 1.5],
                         radius=bw * 0.5, fill=255)
    lw = max(1, int(bw * 0.75))
    db.line([(jx - bw * 0.4, jy + bw * 1.3), (jx - bw * 0.7, jy + bw * 3.4)], fill=255, width=lw)
    db.line([(jx + bw * 0.4, jy + bw * 1.3), (jx + bw * 0.9, jy + bw * 3.2)], fill=255, width=lw)
    aw = max(1, int(bw * 0.55))
    db.line([(jx - bw * 0.8, jy - bw * 0.5), (jx - bw * 1.3, jy - bw * 3.0)], fill=255, width=aw)
    db.line([(jx + bw * 0.8, jy - bw * 0.5), (jx + bw * 1.3, jy - bw * 3.0)], fill=255, width=aw)

    def fin(im):
        im = im.rotate(tilt_deg, resample=Image.BICUBIC, center=(ox, oy))
        return np.asarray(im.reduce(S), np.float32) / 255.0

    fab, lines, rim, body = fin(fab), fin(lines), fin(rim), fin(body)
    # fabric glows with transmitted light: brighter at the top, with
    # slightly darker cell seams
    hh, ww = fab.shape
    yy, xx = np.mgrid[0:hh, 0:ww].astype(np.float32)
    fab_col = np.array(fabric, np.float32)
    grad = 1.0 - 0.35 * smoothstep(oy / S - w / S * 0.06, oy / S + w / S * 0.1, yy)
    seams = 1 - 0.18 * (np.abs(np.sin((xx - ox / S) / (w / S) * math.pi * 9)) < 0.22)
    col = fab_col[None, None] * (grad * seams)[..., None]
    col = col * (1 - rim[..., None]) + np.array(rim_rgb, np.float32) * rim[..., None]
    a = np.clip(fab + rim * fab, 0, 1)
    dark = np.array(_c(28, 26, 44), np.float32)
    la = lines * 0.30 * (1 - a)
    col = (col * a[..., None] + dark * la[..., None])
    a = a + la
    ba = body * (1 - a)
    col = col + dark * ba[..., None]
    a = np.clip(a + ba, 0, 1) * alpha
    prem = np.dstack([col * alpha, a])
    x0 = int(round(cx - wpx / 2))
    y0 = int(round(cy - oy / S))
    return prem, x0, y0


def _paste_prem(base, prem, x0, y0):
    h, w = prem.shape[:2]
    bx0, by0 = max(0, x0), max(0, y0)
    bx1, by1 = min(base.shape[1], x0 + w), min(base.shape[0], y0 + h)
    if bx1 <= bx0 or by1 <= by0:
        return
    p = prem[by0 - y0:by1 - y0, bx0 - x0:bx1 - x0]
    region = base[by0:by1, bx0:bx1]
    base[by0:by1, bx0:bx1] = p[..., :3] + region * (1 - p[..., 3:4])


# ---------------------------------------------------------------------------

def render(out_path, ss=2, quality=85, scale=SCALE):
    OW, OH = int(round(W * scale)), int(round(H * scale))
    x, y = _grid(ss)
    img = sky(x, y)

    core, glow = sun_glow(x, y)
    sun_col = np.array(_c(255, 214, 160), np.float32)
    img = img + glow[..., None] * sun_col * 0.9

    # high cirrus, lit warm from below near the sun side
    ci = cirrus(x, y)
    ci_col = gradient_stops(np.clip(y / 520.0, 0, 1), [
        (0.0, _c(150, 150, 200)), (0.5, _c(226, 170, 190)), (1.0, _c(255, 196, 170))])
    ci_col = ci_col + glow[..., None] * 0.4
    img = img * (1 - 0.55 * ci[..., None]) + ci_col * 0.55 * ci[..., None]

    # hazy depths below the horizon (almost entirely hidden by clouds)
    haze, below = below_horizon(x, y)
    haze = haze + glow[..., None] * sun_col * 0.35
    img = img * (1 - below[..., None]) + haze * below[..., None]

    # distant cloud bank on the horizon; the sun shines through its thin top
    bank_col, bank_a = cloud_bank(x, y)
    bank_col = bank_col + glow[..., None] * sun_col * 0.35
    img = img * (1 - bank_a[..., None]) + bank_col * bank_a[..., None]

    # the sun itself, low and slightly veiled by haze
    img = img + core[..., None] * np.array(_c(255, 240, 210)) * 1.2

    # downsample before placing fine silhouettes
    if img.shape[:2] != (OH, OW):
        chans = []
        for c in range(3):
            f = Image.fromarray(img[..., c].astype(np.float32), "F")
            chans.append(np.asarray(f.resize((OW, OH), Image.BOX), np.float32))
        img = np.dstack(chans)

    # the cumulus deck below us, then a last veil of sunlit air over it
    x1, y1 = _grid(scale)
    img = cloud_sea(img, x1, y1)
    _, glow1 = sun_glow(x1, y1)
    img = img + glow1[..., None] * sun_col * 0.18

    # canopies: one close on the right, others further off
    for (cx, cy, wd, tilt, body, rim, a) in [
        (1290, 300, 124, -8, _c(150, 44, 46), _c(255, 176, 120), 1.0),
        (1060, 420, 62, 5, _c(36, 84, 118), _c(255, 190, 140), 0.95),
        (388, 268, 50, -4, _c(82, 48, 112), _c(240, 180, 176), 0.93),
        (506, 345, 32, 9, _c(150, 100, 40), _c(244, 190, 170), 0.85),
    ]:
        prem, x0, y0 = _canopy_layer(cx * scale, cy * scale, wd * scale, tilt, body, rim, a)
        _paste_prem(img, prem, x0, y0)

    # gentle vignette
    vx = (x1 - W / 2) / (W * 0.62)
    vy = (y1 - H * 0.47) / (H * 0.70)
    vig = 1 - 0.28 * smoothstep(0.35, 1.25, np.sqrt(vx * vx + vy * vy))
    img = img * vig[..., None]

    # a whisper of grain so gradients do not band
    rng = np.random.default_rng(5)
    grain = (rng.random((OH, OW)).astype(np.float32) - 0.5) * (1.6 / 255)
    img = img + grain[..., None]

    out = Image.fromarray(np.clip(img * 255 + 0.5, 0, 255).astype(np.uint8), "RGB")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    out.save(out_path, "JPEG", quality=quality, optimize=True, progressive=False,
             subsampling="4:2:0")
    return out_path
