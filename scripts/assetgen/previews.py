# Brush previews (160x160): a sample of each brush on the dark rounded tile.
from common import *
import stickers as S

CURVE = 'M30 118 C 54 32, 106 134, 130 42'
def bez(t, p=((30, 118), (54, 32), (106, 134), (130, 42))):
    mt = 1 - t
    x = mt**3*p[0][0] + 3*mt*mt*t*p[1][0] + 3*mt*t*t*p[2][0] + t**3*p[3][0]
    y = mt**3*p[0][1] + 3*mt*mt*t*p[1][1] + 3*mt*t*t*p[2][1] + t**3*p[3][1]
    return x, y
def bez_normal(t):
    x0, y0 = bez(max(0, t - 0.01)); x1, y1 = bez(min(1, t + 0.01))
    dx, dy = x1 - x0, y1 - y0; l = math.hypot(dx, dy)
    return -dy / l, dx / l

def at_len(frac):
    # bezier parameter at a fraction of the arc length
    pts = [bez(i / 400) for i in range(401)]
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    goal = frac * acc[-1]
    for i, v in enumerate(acc):
        if v >= goal:
            return i / 400
    return 1.0

def tile_defs():
    return ('<clipPath id="tc"><rect width="160" height="160" rx="28"/></clipPath>'
            '<linearGradient id="tb" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0.03"/></linearGradient>')

def tile(content):
    return ('<rect width="160" height="160" rx="28" fill="#1b1b26"/>\n'
            f'<g clip-path="url(#tc)">\n{content}\n</g>\n'
            '<rect x="1" y="1" width="158" height="158" rx="27" fill="none" stroke="url(#tb)" stroke-width="2"/>')

def gl(fid, sd=4.5, k=2):
    return glow_filter(fid, sd, 160, 160, strength=k)

def line_preview(kind, col):
    d = [tile_defs(), gl('g')]
    core = f'stroke-linecap="round" stroke-linejoin="round" fill="none"'
    if kind == 'neon':
        c = (f'<g filter="url(#g)"><path d="{CURVE}" stroke="{col}" stroke-width="8" {core}/>'
             f'<path d="{CURVE}" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3" {core}/></g>')
    elif kind == 'soft':
        d.append(blur_filter('b', 6, 160, 160))
        c = (f'<path d="{CURVE}" stroke="{col}" stroke-width="26" stroke-opacity="0.95" filter="url(#b)" {core}/>')
    elif kind == 'dotted':
        c = f'<g filter="url(#g)"><path d="{CURVE}" stroke="{col}" stroke-width="11" stroke-dasharray="0 17" {core}/></g>'
    elif kind == 'dashed':
        c = f'<g filter="url(#g)"><path d="{CURVE}" stroke="{col}" stroke-width="9" stroke-dasharray="16 14" {core}/></g>'
    elif kind == 'dashdot':
        c = f'<g filter="url(#g)"><path d="{CURVE}" stroke="{col}" stroke-width="9" stroke-dasharray="20 13 0.01 13" {core}/></g>'
    elif kind == 'double':
        d.append('<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="160" height="160">'
                 f'<path d="{CURVE}" stroke="#ffffff" stroke-width="19" {core}/>'
                 f'<path d="{CURVE}" stroke="#000000" stroke-width="10" {core}/></mask>')
        c = (f'<g filter="url(#g)"><g mask="url(#m)"><path d="{CURVE}" stroke="{col}" stroke-width="22" {core}/></g></g>')
    elif kind == 'ribbon':
        d.append('<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="160" height="160">'
                 f'<path d="{CURVE}" stroke="#ffffff" stroke-width="24" stroke-linecap="butt" fill="none"/>'
                 f'<path d="{CURVE}" stroke="#5a5a5a" stroke-width="16" stroke-linecap="butt" fill="none"/></mask>')
        c = (f'<g filter="url(#g)"><g mask="url(#m)"><path d="{CURVE}" stroke="{col}" stroke-width="30" {core}/></g></g>')
    elif kind == 'sparkle':
        sp = []
        for i, t in enumerate((0.1, 0.26, 0.42, 0.58, 0.74, 0.9)):
            t = at_len(t)
            x, y = bez(t); nx, ny = bez_normal(t)
            o = (11 if i % 2 == 0 else -11)
            r = 7 if i % 2 == 0 else 5.5
            sp.append(f'<path d="{sparkle_path(x + nx*o, y + ny*o, r, 0.3)}" fill="#ffffff"/>')
        c = (f'<g filter="url(#g)"><path d="{CURVE}" stroke="{col}" stroke-width="5" {core}/>'
             f'<path d="{CURVE}" stroke="#ffffff" stroke-opacity="0.85" stroke-width="1.8" {core}/>'
             f'<g>{"".join(sp).replace("#ffffff", col)}</g>'
             '</g>')
        # white cores for the sparkles
        cores = []
        for i, t in enumerate((0.1, 0.26, 0.42, 0.58, 0.74, 0.9)):
            t = at_len(t)
            x, y = bez(t); nx, ny = bez_normal(t)
            o = (11 if i % 2 == 0 else -11)
            r = 7 if i % 2 == 0 else 5.5
            cores.append(f'<path d="{sparkle_path(x + nx*o, y + ny*o, r*0.55, 0.3)}" fill="#ffffff" fill-opacity="0.9"/>')
        c += ''.join(cores)
    elif kind == 'chalk':
        d.append('<filter id="ch" filterUnits="userSpaceOnUse" x="0" y="0" width="160" height="160" color-interpolation-filters="sRGB">'
                 '<feTurbulence type="fractalNoise" baseFrequency="0.06" numOctaves="2" seed="3" result="n1"/>'
                 '<feDisplacementMap in="SourceGraphic" in2="n1" scale="7" xChannelSelector="R" yChannelSelector="G" result="r"/>'
                 '<feTurbulence type="fractalNoise" baseFrequency="0.45 0.45" numOctaves="2" seed="9" result="n2"/>'
                 '<feColorMatrix in="n2" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  4.5 0 0 0 -1.6" result="gr"/>'
                 '<feComposite in="r" in2="gr" operator="in"/></filter>')
        d.append(glow_filter('g2', 3, 160, 160, strength=1, opacity=0.5))
        c = f'<g filter="url(#g2)"><path d="{CURVE}" stroke="{col}" stroke-width="18" filter="url(#ch)" {core}/></g>'
    elif kind == 'pencil':
        d.append(glow_filter('g3', 3, 160, 160, strength=1, opacity=0.7))
        c = (f'<g filter="url(#g3)"><path d="{CURVE}" stroke="{col}" stroke-width="3.2" {core}/>'
             f'<path d="{CURVE}" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.2" {core}/></g>')
    elif kind == 'mandala':
        petal = 'M80 72 C 98 60, 98 38, 80 22'
        arms = []
        for i in range(6):
            arms.append(f'<path d="{petal}" transform="rotate({i*60} 80 80)"/>')
            arms.append(f'<path d="{petal}" transform="rotate({i*60} 80 80) translate(160 0) scale(-1 1)"/>')
        c = (f'<g filter="url(#g)"><g stroke="{col}" stroke-width="4.5" {core}>{"".join(arms)}'
             f'<circle cx="80" cy="80" r="5"/></g>'
             f'<g stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.5" {core}>{"".join(arms)}</g></g>')
    return svg(160, 160, tile(c), '\n'.join(d))

def sticker_in(fn, p, cx, cy, size, rot, col):
    sd, sb = fn(p)
    s = size / 256
    defs = sd + tint_filter(f'{p}tint', col, 256, 256, pad=40)
    body = (f'<g transform="translate({f(cx)} {f(cy)}) rotate({rot}) scale({s:.4f}) translate(-128 -128)">'
            f'<g filter="url(#{p}tint)">{sb}</g></g>')
    return defs, body

def trail_preview(family, col):
    fns = [S.STICKERS[f'{family}{i}'] for i in (1, 2, 3)]
    defs = [tile_defs(), blur_filter('tr', 5, 160, 160)]
    body = [f'<path d="{CURVE}" stroke="{col}" stroke-opacity="0.22" stroke-width="14" fill="none" stroke-linecap="round" filter="url(#tr)"/>']
    for k, (t, size, rot, v) in enumerate(((0.06, 44, -16, 0), (0.36, 38, 14, 1), (0.65, 46, -6, 2), (0.94, 40, 18, 0))):
        x, y = bez(at_len(t))
        dd, bb = sticker_in(fns[v], f'k{k}', x, y, size, rot, col)
        defs.append(dd); body.append(bb)
    return svg(160, 160, tile('\n'.join(body)), '\n'.join(defs))

def single_preview(name, col):
    dd, bb = sticker_in(S.STICKERS[name], 'k', 80, 80, 122, 0, col)
    return svg(160, 160, tile(bb), tile_defs() + dd)

BRUSHES = [
    ('trail', 'flower', '#ff6fb1'), ('trail', 'snowflake', '#7fd4ff'), ('trail', 'bubble', '#5ff5dc'),
    ('trail', 'heart', '#ff4d6d'), ('trail', 'star', '#ffd54d'),
    ('single', 'single5_butterfly', '#b98cff'), ('single', 'single6_leaf', '#72e06a'),
    ('single', 'single7_moon', '#ffe9a8'), ('single', 'single8_sun', '#ffad33'),
    ('line', 'neon', '#27e8ff'), ('line', 'soft', '#ff4fa3'), ('line', 'dotted', '#ff8a3d'),
    ('line', 'dashed', '#8cff4a'), ('line', 'double', '#5a8dff'), ('line', 'sparkle', '#ffcf4d'),
    ('line', 'ribbon', '#ff4fd8'), ('line', 'chalk', '#c9e6ff'), ('line', 'dashdot', '#ff5a5a'),
    ('line', 'pencil', '#5affc8'), ('line', 'mandala', '#c070ff'),
]

def build():
    for i, (kind, name, col) in enumerate(BRUSHES):
        if kind == 'trail':
            t = trail_preview(name, col)
        elif kind == 'single':
            t = single_preview(name, col)
        else:
            t = line_preview(name, col)
        write(f'brushes/preview/brush{i:02d}.svg', t)

if __name__ == '__main__':
    build()
