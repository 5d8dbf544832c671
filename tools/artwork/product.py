"""Product shot of the "Corvane Wireless" altimeter.

A small, rounded, glossy blue unit lying on a surface, seen from the front
and above.  The top face is modelled as a height field in its own (flat)
plane - bevel, recessed speaker grille, push button, LED - shaded with a
simple studio lighting model, then foreshortened into the view.  The side
wall and a soft floor shadow are added in screen space.  Output is an RGBA
PNG with a transparent background.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

from artlib import blur, font, smoothstep

W, H = 800, 600
SS = 2                                   # supersampling factor

# device geometry, in output pixels (flat = measured on the top face)
FACE_W, FACE_H = 560, 380                # flat size of the top face
CORNER = 122                             # corner radius of the face
BEVEL = 30                               # rounded-over edge width
FORESHORTEN = 0.60                       # cos(view angle from the normal)
THICK = 64                               # projected thickness of the body
CENTER_X, CENTER_Y = 400, 258            # screen position of face centre

BLUE = np.array([0.070, 0.330, 0.780], np.float32)      # plastic albedo
BLUE_SIDE = np.array([0.060, 0.300, 0.740], np.float32)
GRILLE_DARK = np.array([0.015, 0.040, 0.100], np.float32)
PRINT = np.array([0.93, 0.96, 1.00], np.float32)
LED_GREEN = np.array([0.35, 1.00, 0.55], np.float32)


def _norm(v):
    n = np.sqrt((v * v).sum(axis=-1, keepdims=True)) + 1e-8
    return v / n


def _rrect_sdf(x, y, hw, hh, r):
    qx = np.abs(x) - (hw - r)
    qy = np.abs(y) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def _view_light():
    sa = math.sqrt(1 - FORESHORTEN ** 2)
    V = np.array([0.0, sa, FORESHORTEN], np.float32)      # towards the viewer
    L = _norm(np.array([-0.45, -0.35, 0.85], np.float32))  # key light
    return V, L


def _env(R):
    """Studio environment seen in reflections: a big softbox overhead and
    slightly behind, darker floor, soft falloff left/right."""
    rx, ry, rz = R[..., 0], R[..., 1], R[..., 2]
    box = smoothstep(0.55, 0.92, rz) * np.exp(-(rx / 0.55) ** 2)
    box *= smoothstep(0.35, -0.25, ry)                    # behind the unit
    sky = 0.28 * smoothstep(-0.1, 0.9, rz)
    floor = 0.16 * smoothstep(0.1, -0.7, rz)
    return box * 1.1 + sky + floor


def _shade(albedo, n, V, L, gloss=1.0, shine=60.0):
    ndl = np.clip((n * L).sum(-1), 0, 1)[..., None]
    ndv = np.clip((n * V).sum(-1), 0, 1)[..., None]
    R = 2 * (n * V).sum(-1, keepdims=True) * n - V
    Hh = _norm(L + V)
    highlight = np.clip((n * Hh).sum(-1), 0, 1) ** shine
    fres = 0.06 + 0.94 * (1 - ndv) ** 5
    env = _env(R)[..., None]
    F = _norm(np.array([0.35, 0.75, 0.35], np.float32))   # soft front fill
    ndf = np.clip((n * F).sum(-1), 0, 1)[..., None]
    col = albedo * (0.30 + 0.74 * ndl + 0.38 * ndf)
    col = col + gloss * (env * (0.10 + 0.9 * fres) * 0.85 + 0.55 * highlight[..., None])
    return col


def _flat_grid(hf):
    ys, xs = np.mgrid[0:hf, 0:W * SS].astype(np.float32)
    x = xs / SS - CENTER_X
    y = ys / SS - CENTER_Y / FORESHORTEN
    return x, y


# face layout (flat coordinates relative to the face centre)
GRILLE_C = (-118.0, 12.0)
GRILLE_R = 116.0
BUTTON_C = (128.0, 66.0)
BUTTON_R = 46.0
LED_C = (233.0, -112.0)
LED_R = 9.0
WORD_C = (128.0, -62.0)


def _decal_mask(hf):
    """Printed artwork on the face (wordmark + wireless symbol), flat space."""
    im = Image.new("L", (W * SS, hf), 0)
    d = ImageDraw.Draw(im)
    ox, oy = CENTER_X * SS, CENTER_Y / FORESHORTEN * SS
    f = font("Lato-Black.ttf", int(36 * SS))
    text = "CORVANE"
    # manual tracking
    track = 0.16 * 36 * SS
    widths = [f.getlength(ch) for ch in text]
    total = sum(widths) + track * (len(text) - 1)
    x = ox + WORD_C[0] * SS - total / 2
    y = oy + WORD_C[1] * SS
    for ch, w in zip(text, widths):
        d.text((x, y), ch, font=f, fill=255, anchor="lm")
        x += w + track
    f2 = font("Lato-Heavy.ttf", int(17 * SS))
    sub = "WIRELESS"
    track2 = 0.40 * 17 * SS
    widths = [f2.getlength(ch) for ch in sub]
    total2 = sum(widths) + track2 * (len(sub) - 1)
    x = ox + WORD_C[0] * SS - total2 / 2
    y = oy + (WORD_C[1] + 32) * SS
    for ch, w in zip(sub, widths):
        d.text((x, y), ch, font=f2, fill=225, anchor="lm")
        x += w + track2

    # wireless symbol printed on the pairing button: dot + three arcs
    cx, cy = ox + BUTTON_C[0] * SS, oy + (BUTTON_C[1] + 15) * SS
    rdot = 4.6 * SS
    d.ellipse([cx - rdot, cy - rdot, cx + rdot, cy + rdot], fill=255)
    for r in (12.5, 21.5, 30.5):
        r *= SS
        d.arc([cx - r, cy - r, cx + r, cy + r], start=-135, end=-45,
              fill=255, width=int(4.8 * SS))
    return np.asarray(im, np.float32) / 255.0


def _face(hf):
    x, y = _flat_grid(hf)
    hw, hh = FACE_W / 2, FACE_H / 2
    d = _rrect_sdf(x, y, hw, hh, CORNER)
    inside = smoothstep(0.6, -0.6, d)

    # ---- height field -------------------------------------------------
    t = np.clip(-d / BEVEL, 0, 1)
    s = 1 - t
    h = BEVEL * 0.55 * np.sqrt(np.clip(1 - s * s, 0, 1))
    # gentle crown over the whole face so reflections roll across it
    h += 14.0 * (1 - (x / hw) ** 2) * (1 - (y / hh) ** 2) * smoothstep(0, -BEVEL, d)

    # recessed speaker grille: shallow dish with a rounded lip
    gx, gy = x - GRILLE_C[0], y - GRILLE_C[1]
    gr = np.hypot(gx, gy)
    dish = smoothstep(GRILLE_R + 3, GRILLE_R - 6, gr)
    h -= 5.0 * dish
    # a fine raised ring around the grille
    h += 1.6 * np.exp(-((gr - GRILLE_R - 9) / 2.6) ** 2)

    # grille holes on a hexagonal lattice, clipped to the dish
    holes = np.zeros_like(x)
    pitch, hole_r = 17.0, 5.6
    rows = int(GRILLE_R // (pitch * 0.866)) + 1
    for j in range(-rows, rows + 1):
        yy = j * pitch * 0.866
        off = (pitch / 2) if (j % 2) else 0.0
        cols = int(GRILLE_R // pitch) + 2
        for i in range(-cols, cols + 1):
            xx = i * pitch + off
            if math.hypot(xx, yy) > GRILLE_R - 15:
                continue
            hx, hy = GRILLE_C[0] + xx, GRILLE_C[1] + yy
            x0, x1 = int((hx + CENTER_X - 9) * SS), int((hx + CENTER_X + 9) * SS)
            y0 = int((hy + CENTER_Y / FORESHORTEN - 9) * SS)
            y1 = int((hy + CENTER_Y / FORESHORTEN + 9) * SS)
            sub = np.hypot(x[y0:y1, x0:x1] - hx, y[y0:y1, x0:x1] - hy)
            holes[y0:y1, x0:x1] = np.maximum(
                holes[y0:y1, x0:x1], smoothstep(hole_r + 0.7, hole_r - 0.7, sub))
    h -= 4.0 * holes

    # push button: groove + dome
    bx, by = x - BUTTON_C[0], y - BUTTON_C[1]
    br = np.hypot(bx, by)
    h -= 3.2 * np.exp(-((br - BUTTON_R - 4) / 2.4) ** 2)
    dome = np.sqrt(np.clip(1 - (br / BUTTON_R) ** 2, 0, 1))
    h += 7.0 * dome * smoothstep(BUTTON_R + 0.5, BUTTON_R - 1.5, br)

    # LED lens
    lx, ly = x - LED_C[0], y - LED_C[1]
    lr = np.hypot(lx, ly)
    h += 3.0 * np.sqrt(np.clip(1 - (lr / LED_R) ** 2, 0, 1))
    h -= 1.8 * np.exp(-((lr - LED_R - 2.5) / 1.4) ** 2)

    # ---- normals ---------------------------------------------------------
    dhdx = np.gradient(h, axis=1) * SS
    dhdy = np.gradient(h, axis=0) * SS
    n = _norm(np.dstack([-dhdx, -dhdy, np.ones_like(h)]))
    V, L = _view_light()

    # ---- albedo ---------------------------------------------------------
    alb = np.broadcast_to(BLUE, h.shape + (3,)).copy()
    # subtle top-left to bottom-right tone shift for a gentle gradient
    tone = 1.08 - 0.16 * smoothstep(-300, 300, x * 0.7 + y * 0.9)
    alb *= tone[..., None]
    # the grille insert is a slightly deeper, satin blue
    alb = alb * (1 - 0.22 * dish[..., None])
    alb = alb * (1 - holes[..., None]) + GRILLE_DARK * holes[..., None]
    # button is a soft-touch darker navy
    bmask = smoothstep(BUTTON_R + 0.5, BUTTON_R - 1.0, br)[..., None]
    alb = alb * (1 - bmask) + np.array([0.045, 0.19, 0.46], np.float32) * bmask
    decal = _decal_mask(hf)[..., None]
    alb = alb * (1 - decal) + PRINT * decal

    gloss = np.ones_like(h)[..., None]
    gloss = gloss * (1 - 0.55 * dish[..., None]) * (1 - 0.5 * bmask)
    col = _shade(alb, n, V, L, gloss=gloss)

    # broad soft reflection of a studio window across the upper left
    sheen = smoothstep(-10.0, -150.0, x * 0.55 + y) * smoothstep(-2, -BEVEL * 1.2, d)
    col = col + (0.075 * sheen * (1 - 0.6 * dish) * (1 - holes))[..., None]

    # holes are deep: darken their interior further
    col *= (1 - 0.35 * holes)[..., None]

    # LED: emissive green lens with a bright core
    led = smoothstep(LED_R + 0.6, LED_R - 0.6, lr)[..., None]
    core = np.exp(-(lr / (LED_R * 0.55)) ** 2)[..., None]
    led_col = LED_GREEN * (0.55 + 0.45 * core) + 0.6 * core
    col = col * (1 - led) + led_col * led
    # glow on the surrounding plastic
    glow = np.exp(-(np.maximum(lr - LED_R, 0) / 14.0) ** 2)[..., None] * (1 - led)
    col = col + LED_GREEN * glow * 0.35
    # and a tiny catchlight on the lens
    cl = np.exp(-(((lx + 3) ** 2 + (ly + 3.5) ** 2) / 5.0))[..., None]
    col = col + cl * 0.9

    rgba = np.dstack([np.clip(col, 0, 1), inside])
    return rgba


def _wall_profile(xs):
    """For each screen column, the front-most outline point (flat coords)
    and its outward normal."""
    hw, hh, r = FACE_W / 2, FACE_H / 2, CORNER
    dx = np.abs(xs) - (hw - r)
    inside_straight = dx <= 0
    dxc = np.clip(dx, 0, r)
    yo = np.where(inside_straight, hh, (hh - r) + np.sqrt(np.clip(r * r - dxc * dxc, 0, None)))
    nx = np.where(inside_straight, 0.0, np.sign(xs) * dxc / r)
    ny = np.where(inside_straight, 1.0, (yo - (hh - r)) / r)
    return yo, nx, ny


def _body(screen_face_alpha):
    """Side wall of the unit, in screen space (supersampled)."""
    hs, ws = H * SS, W * SS
    ys, xs = np.mgrid[0:hs, 0:ws].astype(np.float32)
    x = xs / SS - CENTER_X
    ysc = ys / SS
    hw = FACE_W / 2
    col_x = x[0]
    yo, nx, ny = _wall_profile(col_x)
    # screen y of the top edge of the wall for each column
    top = CENTER_Y + yo * FORESHORTEN
    top = top[None, :]
    z = ysc - top                                   # depth down the wall
    in_cols = (np.abs(col_x) < hw)[None, :]
    wall = (z >= -2) & (z <= THICK) & in_cols
    # soft bottom edge
    cover = smoothstep(THICK + 0.7, THICK - 0.7, z) * smoothstep(-3, -1, z)
    cover *= smoothstep(hw + 0.5, hw - 1.0, np.abs(x))
    cover = np.where(wall, cover, 0)

    V, L = _view_light()
    # wall normal: outward in the face plane, with rounded top and bottom
    zt = np.clip(z / THICK, 0, 1)
    # top round-over continues the face bevel; bottom edge rounds under
    tilt = np.where(zt < 0.18, (0.18 - zt) / 0.18 * 0.9,
                    np.where(zt > 0.8, -(zt - 0.8) / 0.2 * 0.9, 0.0))
    n = np.dstack([np.broadcast_to(nx[None, :], z.shape) * np.cos(tilt),
                   np.broadcast_to(ny[None, :], z.shape) * np.cos(tilt),
                   np.sin(tilt)]).astype(np.float32)
    n = _norm(n)
    alb = np.broadcast_to(BLUE_SIDE, z.shape + (3,)).copy()
    # parting line between the upper and lower shell
    seam = np.exp(-((zt - 0.50) / 0.010) ** 2)
    seam_hi = np.exp(-((zt - 0.515) / 0.010) ** 2)
    alb *= (1 - 0.22 * seam)[..., None]
    col = _shade(alb, n, V, L, gloss=0.8)
    col += (0.035 * seam_hi)[..., None]
    # bounce light from the floor at the very bottom
    col += (np.array([0.02, 0.04, 0.08]) * smoothstep(0.75, 1.0, zt)[..., None])
    return np.dstack([np.clip(col, 0, 1), cover])


def _shadow():
    hs, ws = H * SS, W * SS
    ys, xs = np.mgrid[0:hs, 0:ws].astype(np.float32)
    x = xs / SS - CENTER_X
    # the footprint on the floor: face outline, dropped by the thickness
    yf = (ys / SS - CENTER_Y - THICK) / FORESHORTEN
    d = _rrect_sdf(x, yf, FACE_W / 2, FACE_H / 2, CORNER)
    foot = smoothstep(1, -1, d)
    contact = blur(foot, 5 * SS) * 0.55
    # large soft shadow, pushed to the front-right (key light is back-left)
    yf2 = (ys / SS - CENTER_Y - THICK - 14) / FORESHORTEN
    d2 = _rrect_sdf(x - 18, yf2, FACE_W / 2 + 8, FACE_H / 2, CORNER)
    soft = blur(smoothstep(1, -1, d2), 26 * SS) * 0.42
    a = np.clip(1 - (1 - contact) * (1 - soft), 0, 1)
    rgb = np.zeros(a.shape + (3,), np.float32) + np.array([0.03, 0.06, 0.13], np.float32)
    return np.dstack([rgb, a])


def _over(dst, src):
    sa = src[..., 3:4]
    da = dst[..., 3:4]
    oa = sa + da * (1 - sa)
    safe = np.where(oa > 0, oa, 1)
    rgb = (src[..., :3] * sa + dst[..., :3] * da * (1 - sa)) / safe
    return np.dstack([rgb, oa])


def render(out_path):
    hf = int(round(H * SS / FORESHORTEN))
    face = _face(hf)
    # foreshorten the flat face into screen space
    chans = []
    for c in range(4):
        im = Image.fromarray(face[..., c].astype(np.float32), "F")
        chans.append(np.asarray(im.resize((W * SS, H * SS), Image.BILINEAR),
                                np.float32))
    face_s = np.dstack(chans)
    # un-premultiplied colour got averaged with black at the edge; fix by
    # resampling premultiplied colour instead
    prem = []
    for c in range(3):
        im = Image.fromarray((face[..., c] * face[..., 3]).astype(np.float32), "F")
        prem.append(np.asarray(im.resize((W * SS, H * SS), Image.BILINEAR), np.float32))
    a = face_s[..., 3:4]
    face_s[..., :3] = np.dstack(prem) / np.where(a > 1e-4, a, 1)

    img = _shadow()
    img = _over(img, _body(face_s[..., 3]))
    img = _over(img, face_s)

    # downsample (premultiplied) to the output size
    out = []
    prem = img[..., :3] * img[..., 3:4]
    for c in range(3):
        im = Image.fromarray(prem[..., c].astype(np.float32), "F")
        out.append(np.asarray(im.resize((W, H), Image.BOX), np.float32))
    am = np.asarray(Image.fromarray(img[..., 3].astype(np.float32), "F")
                    .resize((W, H), Image.BOX), np.float32)
    rgb = np.dstack(out) / np.where(am > 1e-4, am, 1)[..., None]
    res = np.dstack([np.clip(rgb, 0, 1), am])
    im = Image.fromarray(np.clip(res * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    im.save(out_path, optimize=True)
    return out_path
