# Line material textures: 128 across the stroke (u) x 256 along it (v), white on transparent.
# The alpha is the stroke's shape; every pattern along v has a period dividing 256 and is drawn
# with copies beyond the top and bottom so blurs wrap and the tile repeats without a seam.
from common import *
import random

W, H = 128, 256

def gauss(x, c, s):
    return math.exp(-((x - c) / s) ** 2)

def plateau(x, half, soft):
    # 1 inside |x|<half, smooth falloff of width `soft`
    d = abs(x) - half
    if d <= 0:
        return 1.0
    if d >= soft:
        return 0.0
    t = d / soft
    return 1 - t * t * (3 - 2 * t)

def window(x):
    # 1 over the middle, eases to exactly 0 at both edges
    return plateau(x, 0.78, 0.22)

def profile_grad(gid, fn, n=65):
    stops = []
    for i in range(n):
        u = i / (n - 1)
        x = (u - 0.5) * 2
        a = max(0.0, min(1.0, fn(x) * window(x)))
        if i in (0, n - 1):
            a = 0.0
        stops.append(f'<stop offset="{u:.4f}" stop-color="#ffffff" stop-opacity="{a:.4f}"/>')
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">' + ''.join(stops) + '</linearGradient>'

def band(fn, extra_defs='', extra_body=''):
    d = profile_grad('p', fn) + extra_defs
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#p)"/>' + extra_body
    return svg(W, H, b, d)

def win_mask():
    return ('<linearGradient id="wg" x1="0" y1="0" x2="1" y2="0">' +
            ''.join(f'<stop offset="{i/32:.4f}" stop-color="#ffffff" stop-opacity="{(window((i/32-0.5)*2) if 0<i<32 else 0):.4f}"/>'
                    for i in range(33)) + '</linearGradient>'
            f'<mask id="wm" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">'
            f'<rect width="{W}" height="{H}" fill="url(#wg)"/></mask>')

def halo_f(fid, sd, op):
    return glow_filter(fid, sd, W, H, strength=1, opacity=op)

def repeated(period, draw):
    """draw(y) returns markup for one period starting at y; copies cover -period..H+period."""
    out = []
    y = -period
    while y < H + period:
        out.append(draw(y))
        y += period
    return '\n'.join(out)


def halo_alpha(sigma, amp, n, step):
    """Alphas for n stacked strokes (outermost first) whose combined alpha follows
    amp * exp(-(d / sigma)^2) at distance d outside the core. Glows built this way are plain
    geometry, so copies beyond the tile edges reach into it (filters would be clipped)."""
    target = [amp * math.exp(-(((k + 0.5) * step) / sigma) ** 2) for k in range(n)]
    out = []
    prev = 0.0
    for k in reversed(range(n)):
        a = 1 - (1 - target[k]) / (1 - prev)
        out.append((k, max(0.0, a)))
        prev = target[k]
    return out

def glow_stroke(d, width, sigma, amp, step=1.25, extra=''):
    n = int(3 * sigma / step) + 1
    parts = []
    for k, a in halo_alpha(sigma, amp, n, step):
        parts.append(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="{a:.4f}" '
                     f'stroke-width="{f(width + 2 * (k + 1) * step)}" stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"{extra}/>')
    return ''.join(parts)

_gid = [0]
def glow_dot(cx, cy, r, sigma, amp, defs):
    _gid[0] += 1
    gid = f'gd{_gid[0]}'
    rt = r + 3 * sigma
    st = [f'<stop offset="0" stop-color="#ffffff"/><stop offset="{r/rt:.4f}" stop-color="#ffffff"/>']
    for i in range(1, 13):
        dd = 3 * sigma * i / 12
        st.append(f'<stop offset="{(r+dd)/rt:.4f}" stop-color="#ffffff" stop-opacity="{amp*math.exp(-(dd/sigma)**2) if i<12 else 0:.4f}"/>')
    defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" r="{f(rt)}">' + ''.join(st) + '</radialGradient>')
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(rt)}" fill="url(#{gid})"/>'

def neon(x):    return max(plateau(x, 0.07, 0.06), 0.55 * gauss(x, 0, 0.34))
def soft(x):    return gauss(x, 0, 0.42)
def glow(x):    return 0.55 * gauss(x, 0, 0.16) + 0.45 * gauss(x, 0, 0.52)
def pencil(x):  return max(plateau(x, 0.025, 0.03), 0.16 * gauss(x, 0, 0.22))
def double(x):
    ax = abs(x)
    return max(plateau(ax - 0.36, 0.05, 0.05), 0.45 * gauss(ax, 0.36, 0.14))
def ribbon(x):
    ax = abs(x)
    edge = plateau(ax - 0.56, 0.035, 0.05)
    fill = 0.38 * plateau(x, 0.56, 0.02)
    outer = 0.35 * gauss(ax, 0.56, 0.12) * (1 if ax > 0.56 else 0.0)
    return max(edge, fill, outer)
def mandala(x):
    ax = abs(x)
    return max(plateau(x, 0.05, 0.05), 0.42 * gauss(x, 0, 0.14),
               0.30 * gauss(ax, 0.46, 0.035), 0.18 * gauss(ax, 0.68, 0.03))

def dotted():
    period, r = 64, 19
    defs = []
    dots = repeated(period, lambda y: glow_dot(64, y + period / 2, r, 7, 0.6, defs))
    return svg(W, H, dots, ''.join(defs))

def dashed():
    period, ln, w = 128, 84, 32
    dash = repeated(period, lambda y: glow_stroke(f'M64 {y + (period-ln)/2 + w/2} L64 {y + (period+ln)/2 - w/2}', w, 7, 0.6))
    return svg(W, H, dash)

def dashdot():
    w = 28
    defs = []
    def one(y):
        return (glow_stroke(f'M64 {y + 20 + w/2} L64 {y + 156 - w/2}', w, 7, 0.6) +
                glow_dot(64, y + 214, 15, 7, 0.6, defs))
    body = repeated(256, one)
    return svg(W, H, body, ''.join(defs))

def sparkle():
    rnd = random.Random(7)
    items = []
    y, side = 10.0, 1
    while y < 250:
        x = 64 + side * rnd.uniform(10, 30)
        r = rnd.uniform(7, 12)
        items.append((x, y, r))
        y += rnd.uniform(30, 40)
        side = -side
    spark = []
    for dy in (-256, 0, 256):
        for x, yy, r in items:
            sp = sparkle_path(x, yy + dy, r, 0.3)
            spark.append(glow_stroke(sp, 1.0, 3.0, 0.45, step=1.0))
            spark.append(f'<path d="{sp}" fill="#ffffff"/>')
    core = profile_grad('p', lambda x: max(plateau(x, 0.04, 0.05), 0.45 * gauss(x, 0, 0.2)))
    b = f'<rect width="{W}" height="{H}" fill="url(#p)"/>' + ''.join(spark)
    return svg(W, H, b, core)

def chalk():
    # Chalk: streaky grain along the stroke, thresholded against a soft band so the edges come
    # out rough. feTurbulence does not tile here (and filters are clipped to the canvas), so the
    # filter blends the noise N(v + 256) into N(v) down the tile with variance-keeping weights
    # cos/sin: row 0 reads N(256) and the row after 255 would read N(256) too, so there is no seam.
    # The filtered rect carries the weights in its colour: R = cos, G = sin, B = mean correction.
    stops = []
    for i in range(33):
        t = i / 32
        wa, wb = math.cos(t * math.pi / 2), math.sin(t * math.pi / 2)
        c = (wa + wb - 1) / (math.sqrt(2) - 1)
        col = '#%02x%02x%02x' % (round(wa * 255), round(wb * 255), round(c * 255))
        stops.append(f'<stop offset="{t:.4f}" stop-color="{col}"/>')
    ramp = ('<linearGradient id="ramp" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="256">'
            + ''.join(stops) + '</linearGradient>')
    prof = profile_grad('p', lambda x: plateau(x, 0.40, 0.32))
    noise = ('<filter id="nz" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
             '<feTurbulence type="fractalNoise" baseFrequency="0.3 0.04" numOctaves="4" seed="4"/></filter>'
             f'<g id="nHere"><rect width="{W}" height="{H}" filter="url(#nz)"/></g>'
             f'<g id="nNext"><g transform="translate(0 -256)"><rect y="256" width="{W}" height="{H}" filter="url(#nz)"/></g></g>'
             f'<g id="band"><rect width="{W}" height="{H}" fill="url(#p)"/></g>')
    a_of = lambda ch: ' '.join(['0 0 0 0 1'] * 3) + ' ' + ' '.join('1' if k == ch else '0' for k in range(5))
    filt = (f'<filter id="c" filterUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}" color-interpolation-filters="sRGB">'
            f'<feColorMatrix in="SourceGraphic" type="matrix" values="{a_of(0)}" result="wa"/>'
            f'<feColorMatrix in="SourceGraphic" type="matrix" values="{a_of(1)}" result="wb"/>'
            f'<feColorMatrix in="SourceGraphic" type="matrix" values="{a_of(2)}" result="wc"/>'
            f'<feImage href="#nHere" result="i1"/><feColorMatrix in="i1" type="matrix" values="{a_of(0)}" result="n1"/>'
            f'<feImage href="#nNext" result="i2"/><feColorMatrix in="i2" type="matrix" values="{a_of(0)}" result="n2"/>'
            f'<feImage href="#band" result="pb"/>'
            f'<feComposite in="n2" in2="wa" operator="in" result="a"/>'
            f'<feComposite in="n1" in2="wb" operator="in" result="b"/>'
            f'<feComposite in="a" in2="b" operator="arithmetic" k2="1" k3="1" result="s1"/>'
            f'<feComposite in="s1" in2="wc" operator="arithmetic" k2="1" k3="{-0.5*(math.sqrt(2)-1):.4f}" result="s"/>'
            f'<feComposite in="s" in2="pb" operator="arithmetic" k2="5.5" k3="2.4" k4="-4.05" result="g"/>'
            f'<feColorMatrix in="g" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/>'
            f'</filter>')
    d = ramp + prof + noise + filt + win_mask()
    b = (f'<g mask="url(#wm)"><rect width="{W}" height="{H}" fill="url(#ramp)" filter="url(#c)"/></g>')
    return svg(W, H, b, d)

def build():
    for name, fn in (('neon', neon), ('soft', soft), ('glow', glow), ('pencil', pencil),
                     ('double', double), ('ribbon', ribbon), ('mandala', mandala)):
        write(f'lines/{name}.svg', band(fn))
    for name, fn in (('dotted', dotted), ('dashed', dashed), ('dashdot', dashdot),
                     ('sparkle', sparkle), ('chalk', chalk)):
        write(f'lines/{name}.svg', fn())

if __name__ == '__main__':
    build()
