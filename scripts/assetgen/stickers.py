# Sticker shapes in 256x256 space. Each returns (defs, body) with ids prefixed by p, so the
# brush previews can inline them several times.
from common import *

SH = '#d4d4de'   # shading grey (multiplied by the tint in the app)
SH2 = '#b9b9c6'  # deeper detail grey
LINE = 'stroke-linecap="round" stroke-linejoin="round"'

def halo(p, sd=7, op=0.55):
    return glow_filter(f'{p}halo', sd, 256, 256, strength=1, opacity=op, pad=40)

def wrap(p, defs, body, sd=7, op=0.55):
    return defs + halo(p, sd, op), f'<g filter="url(#{p}halo)">\n{body}\n</g>'

HEART = ('M128 222 C 60 174, 22 132, 22 90 C 22 54, 50 30, 82 30 C 104 30, 120 42, 128 60 '
         'C 136 42, 152 30, 174 30 C 206 30, 234 54, 234 90 C 234 132, 196 174, 128 222 Z')

def flower1(p):
    defs = (f'<linearGradient id="{p}pet" x1="0" y1="1" x2="0" y2="0">'
            f'<stop offset="0" stop-color="{SH}"/><stop offset="0.45" stop-color="#f4f4f8"/>'
            f'<stop offset="1" stop-color="#ffffff"/></linearGradient>'
            f'<radialGradient id="{p}ctr" cx="0.4" cy="0.35" r="0.7">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{SH}"/></radialGradient>')
    b = []
    for i in range(5):
        a = i * 72
        b.append(f'<g transform="rotate({a} 128 128)">'
                 f'<path d="M128 122 C 92 104, 88 46, 128 20 C 168 46, 164 104, 128 122 Z" fill="url(#{p}pet)"/>'
                 f'<path d="M128 100 L128 50" stroke="#000000" stroke-opacity="0.10" stroke-width="4" {LINE} fill="none"/></g>')
    b.append(f'<circle cx="128" cy="128" r="32" fill="url(#{p}ctr)" stroke="#000000" stroke-opacity="0.10" stroke-width="3"/>')
    for k in range(13):
        r = 6 + 2.6 * math.sqrt(k) * 3
        x, y = polar(128, 128, r if k else 0, k * 137.5)
        b.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="3.2" fill="#000000" fill-opacity="0.13"/>')
    return wrap(p, defs, '\n'.join(b))

def flower2(p):
    defs = (f'<radialGradient id="{p}pet" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="110">'
            f'<stop offset="0" stop-color="{SH2}"/><stop offset="0.3" stop-color="#e6e6ee"/>'
            f'<stop offset="0.7" stop-color="#ffffff"/></radialGradient>')
    b = []
    petal = ('M128 128 C 92 112, 76 70, 94 40 C 102 28, 116 26, 128 44 '
             'C 140 26, 154 28, 162 40 C 180 70, 164 112, 128 128 Z')
    for i in range(5):
        b.append(f'<path transform="rotate({i*72} 128 128)" d="{petal}" fill="url(#{p}pet)" '
                 f'stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>')
    for i in range(5):
        b.append(f'<path transform="rotate({i*72} 128 128)" d="M128 112 L128 70" stroke="#000000" '
                 f'stroke-opacity="0.08" stroke-width="3" {LINE}/>')
    for i in range(10):
        x, y = polar(128, 128, 26 if i % 2 else 32, i * 36 + 36)
        b.append(f'<path d="M128 128 L{f(x)} {f(y)}" stroke="{SH2}" stroke-width="2.5" {LINE}/>')
        b.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="4.5" fill="#ffffff" stroke="{SH2}" stroke-width="1.5"/>')
    b.append(f'<circle cx="128" cy="128" r="10" fill="#ffffff" stroke="{SH2}" stroke-width="2"/>')
    return wrap(p, defs, '\n'.join(b))

def flower3(p):
    defs = (f'<linearGradient id="{p}out" x1="0" y1="1" x2="0" y2="0">'
            f'<stop offset="0" stop-color="{SH2}"/><stop offset="1" stop-color="#f0f0f5"/></linearGradient>'
            f'<linearGradient id="{p}in" x1="0" y1="1" x2="0" y2="0">'
            f'<stop offset="0" stop-color="{SH}"/><stop offset="1" stop-color="#ffffff"/></linearGradient>')
    b = []
    outer = 'M128 128 C 106 96, 108 52, 128 18 C 148 52, 150 96, 128 128 Z'
    inner = 'M128 128 C 110 104, 112 72, 128 46 C 144 72, 146 104, 128 128 Z'
    for i in range(8):
        b.append(f'<path transform="rotate({i*45} 128 128)" d="{outer}" fill="url(#{p}out)" '
                 f'stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round"/>')
    for i in range(8):
        b.append(f'<path transform="rotate({i*45+22.5} 128 128)" d="{inner}" fill="url(#{p}in)" '
                 f'stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round"/>')
    b.append(f'<circle cx="128" cy="128" r="20" fill="#ffffff" stroke="{SH}" stroke-width="3"/>')
    b.append(f'<circle cx="128" cy="128" r="9" fill="{SH}"/>')
    return wrap(p, defs, '\n'.join(b))

def _bevel(paths, w):
    """Draw line work twice: a grey rim under a white core, which reads as a bevel once tinted."""
    d = ' '.join(paths)
    return (f'<path d="{d}" fill="none" stroke="{SH}" stroke-width="{w+6}" {LINE}/>\n'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{w}" {LINE}/>')

def _seg(cx, cy, r1, a1, r2, a2):
    x1, y1 = polar(cx, cy, r1, a1)
    x2, y2 = polar(cx, cy, r2, a2)
    return f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}'

def _branch(r0, ang, length, spread, a):
    # a branch starting on the arm at radius r0, leaving at +-spread degrees
    x0, y0 = polar(128, 128, r0, a)
    out = []
    for s in (-1, 1):
        x1, y1 = polar(x0, y0, length, a + s * spread)
        out.append(f'M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}')
    return out

def snowflake1(p):
    paths = []
    for i in range(6):
        a = i * 60
        paths.append(_seg(128, 128, 0, a, 106, a))
        paths += _branch(46, a, 32, 45, a)
        paths += _branch(76, a, 22, 45, a)
    body = _bevel(paths, 10) + f'\n<circle cx="128" cy="128" r="14" fill="#ffffff" stroke="{SH}" stroke-width="3"/>'
    return wrap(p, '', body)

def snowflake2(p):
    paths = []
    for i in range(6):
        a = i * 60
        paths.append(_seg(128, 128, 30, a, 74, a))
        # diamond tip
        pts = [polar(128, 128, 74, a), polar(128, 128, 94, a - 9), polar(128, 128, 114, a), polar(128, 128, 94, a + 9)]
        paths.append('M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z')
        paths += _branch(56, a, 18, 55, a)
    hexo = star_path(128, 128, 3, 34, 34, 0)  # six corners at 34
    hx = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in (polar(128, 128, 34, k * 60 + 30) for k in range(6))) + ' Z'
    paths.append(hx)
    body = _bevel(paths, 8)
    dots = []
    for i in range(6):
        x, y = polar(128, 128, 62, i * 60 + 30)
        dots.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="6" fill="#ffffff" stroke="{SH}" stroke-width="3"/>')
    body += '\n' + '\n'.join(dots) + f'\n<circle cx="128" cy="128" r="12" fill="{SH}"/>'
    return wrap(p, '', body)

def snowflake3(p):
    paths = []
    for i in range(6):
        a = i * 60
        paths.append(_seg(128, 128, 20, a, 110, a))
        for r0, ln in ((52, 20), (72, 18), (92, 14)):
            for s in (-1, 1):
                x0, y0 = polar(128, 128, r0, a)
                x1, y1 = polar(x0, y0, ln, a + 180 + s * 40)
                paths.append(f'M{f(x1)} {f(y1)} L{f(x0)} {f(y0)}')
        paths.append(_seg(128, 128, 20, a + 30, 48, a + 30))
    body = _bevel(paths, 7)
    extra = []
    for i in range(6):
        x, y = polar(128, 128, 54, i * 60 + 30)
        extra.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="7" fill="#ffffff" stroke="{SH}" stroke-width="3"/>')
    extra.append(f'<circle cx="128" cy="128" r="22" fill="none" stroke="{SH}" stroke-width="9"/>')
    extra.append(f'<circle cx="128" cy="128" r="22" fill="none" stroke="#ffffff" stroke-width="5"/>')
    return wrap(p, '', body + '\n' + '\n'.join(extra))

def _bubble(p, cx, cy, r, k):
    g = f'{p}b{k}'
    defs = (f'<radialGradient id="{g}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.06"/>'
            f'<stop offset="0.72" stop-color="#ffffff" stop-opacity="0.16"/>'
            f'<stop offset="0.93" stop-color="#ffffff" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0.9"/></radialGradient>')
    w = max(3.0, r * 0.05)
    hl = r * 0.72
    x1, y1 = polar(cx, cy, hl, -80)
    x2, y2 = polar(cx, cy, hl, -22)
    x3, y3 = polar(cx, cy, hl, 110)
    x4, y4 = polar(cx, cy, hl, 160)
    dx, dy = polar(cx, cy, hl, -4)
    body = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{g})" stroke="#ffffff" stroke-opacity="0.85" stroke-width="{f(w)}"/>\n'
            f'<path d="M{f(x1)} {f(y1)} A{f(hl)} {f(hl)} 0 0 1 {f(x2)} {f(y2)}" fill="none" stroke="#ffffff" '
            f'stroke-width="{f(r*0.13)}" stroke-linecap="round"/>\n'
            f'<circle cx="{f(dx)}" cy="{f(dy)}" r="{f(r*0.065)}" fill="#ffffff"/>\n'
            f'<path d="M{f(x3)} {f(y3)} A{f(hl)} {f(hl)} 0 0 1 {f(x4)} {f(y4)}" fill="none" stroke="#ffffff" '
            f'stroke-opacity="0.45" stroke-width="{f(r*0.07)}" stroke-linecap="round"/>')
    return defs, body

def bubble1(p):
    d, b = _bubble(p, 128, 128, 104, 0)
    return wrap(p, d, b, sd=6, op=0.45)

def bubble2(p):
    g = f'{p}bb'
    defs = (f'<radialGradient id="{g}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.1"/>'
            f'<stop offset="0.8" stop-color="#ffffff" stop-opacity="0.22"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0.75"/></radialGradient>')
    body = (f'<circle cx="128" cy="128" r="104" fill="url(#{g})" stroke="#ffffff" stroke-opacity="0.9" stroke-width="5"/>\n'
            f'<circle cx="128" cy="128" r="88" fill="none" stroke="#ffffff" stroke-opacity="0.22" stroke-width="3"/>\n'
            # window glint: two rounded panes
            f'<g transform="rotate(-35 84 80)"><rect x="58" y="66" width="24" height="32" rx="9" fill="#ffffff" fill-opacity="0.95"/>'
            f'<rect x="88" y="66" width="16" height="32" rx="7" fill="#ffffff" fill-opacity="0.8"/></g>\n'
            f'<ellipse cx="170" cy="186" rx="22" ry="9" transform="rotate(-40 170 186)" fill="#ffffff" fill-opacity="0.5"/>')
    return wrap(p, defs, body, sd=6, op=0.45)

def bubble3(p):
    d = ''
    b = []
    for k, (cx, cy, r) in enumerate(((104, 148, 80), (192, 74, 44), (60, 50, 28), (206, 178, 22))):
        dd, bb = _bubble(p, cx, cy, r, k)
        d += dd
        b.append(bb)
    return wrap(p, d, '\n'.join(b), sd=5, op=0.45)

def heart1(p):
    defs = (f'<radialGradient id="{p}h" gradientUnits="userSpaceOnUse" cx="100" cy="86" r="150">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#ececf2"/>'
            f'<stop offset="1" stop-color="{SH2}"/></radialGradient>')
    body = (f'<path d="{HEART}" fill="url(#{p}h)"/>\n'
            f'<path d="M52 96 C 50 72, 64 56, 84 54" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>\n'
            f'<circle cx="104" cy="56" r="6" fill="#ffffff"/>\n'
            f'<path d="M198 126 C 186 150, 164 170, 144 184" fill="none" stroke="#000000" stroke-opacity="0.07" stroke-width="10" stroke-linecap="round"/>')
    return wrap(p, defs, body)

def heart2(p):
    defs = (f'<linearGradient id="{p}h" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{SH}"/></linearGradient>')
    small = f'<path d="{HEART}" transform="translate(128 132) scale(0.42) translate(-128 -128)" fill="url(#{p}h)"/>'
    body = (f'<path d="{HEART}" transform="translate(128 128) scale(0.9) translate(-128 -128)" fill="none" stroke="{SH}" stroke-width="26" stroke-linejoin="round"/>\n'
            f'<path d="{HEART}" transform="translate(128 128) scale(0.9) translate(-128 -128)" fill="none" stroke="#ffffff" stroke-width="18" stroke-linejoin="round"/>\n'
            + small +
            f'\n<path d="M90 118 C 90 108, 96 102, 104 102" transform="translate(0 0)" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    return wrap(p, defs, body)

def heart3(p):
    defs = (f'<linearGradient id="{p}h" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{SH}"/></linearGradient>'
            f'<linearGradient id="{p}k" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="#e4e4ec"/><stop offset="1" stop-color="{SH2}"/></linearGradient>')
    back = f'<path d="{HEART}" transform="translate(150 104) rotate(16) scale(0.6) translate(-128 -128)" fill="url(#{p}k)"/>'
    front = (f'<path d="{HEART}" transform="translate(104 150) rotate(-12) scale(0.66) translate(-128 -128)" fill="url(#{p}h)" '
             f'stroke="{SH2}" stroke-opacity="0.7" stroke-width="9" stroke-linejoin="round"/>')
    gl = (f'<path d="M56 130 C 54 116, 62 106, 74 104" transform="rotate(-12 104 150)" fill="none" stroke="#ffffff" '
          f'stroke-width="8" stroke-linecap="round"/>')
    return wrap(p, defs, back + '\n' + front + '\n' + gl)

def star1(p):
    ro, ri = 112, 50
    pts = [polar(128, 136, ro if i % 2 == 0 else ri, i * 36) for i in range(10)]
    outline = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'
    b = [f'<path d="{outline}" fill="#ffffff" stroke="#ffffff" stroke-width="22" stroke-linejoin="round"/>']
    for i in range(10):
        a, c = pts[i], pts[(i + 1) % 10]
        col = '#ffffff' if i % 2 == 0 else '#dcdce5'
        b.append(f'<path d="M128 136 L{f(a[0])} {f(a[1])} L{f(c[0])} {f(c[1])} Z" fill="{col}" stroke="{col}" stroke-width="0.8" stroke-linejoin="round"/>')
    b.append(f'<path d="{outline}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>')
    return wrap(p, '', '\n'.join(b))

def star2(p):
    # four-point twinkle with one shaded half per arm, matching the facets of star1
    cx, cy, r = 118, 134, 104
    sp = sparkle_path(cx, cy, r, 0.34)
    defs = f'<clipPath id="{p}c"><path d="{sp}"/></clipPath>'
    facets = []
    for i in range(4):
        tx, ty = polar(cx, cy, r * 1.2, i * 90)
        bx, by = polar(cx, cy, r * 1.2, i * 90 + 45)
        facets.append(f'M{cx} {cy} L{f(tx)} {f(ty)} L{f(bx)} {f(by)} Z')
    body = (f'<path d="{sp}" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>\n'
            f'<path d="{" ".join(facets)}" fill="#dcdce5" clip-path="url(#{p}c)"/>\n'
            f'<path d="{sparkle_path(204, 50, 30, 0.34)}" fill="#ffffff"/>\n'
            f'<path d="{sparkle_path(212, 204, 18, 0.34)}" fill="#ffffff"/>')
    return wrap(p, defs, body)

def star3(p):
    # shooting star: a rounded star with three tapered streaks fanning out behind it
    defs = ''
    b = []
    cx, cy = 172, 84
    for k, (ang, ln, w, op) in enumerate(((225, 190, 34, 1.0), (243, 150, 20, 0.8), (207, 150, 20, 0.8))):
        gid = f'{p}t{k}'
        ex, ey = polar(cx, cy, ln, ang)
        nx, ny = polar(0, 0, w / 2, ang + 90)
        defs += (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{cx}" y1="{cy}" x2="{f(ex)}" y2="{f(ey)}">'
                 f'<stop offset="0.3" stop-color="#ffffff" stop-opacity="{op}"/><stop offset="0.55" stop-color="#ffffff" stop-opacity="{op*0.55:.2f}"/>'
                 f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
        b.append(f'<path d="M{f(cx+nx)} {f(cy+ny)} L{f(ex)} {f(ey)} L{f(cx-nx)} {f(cy-ny)} Z" fill="url(#{gid})" '
                 f'stroke="url(#{gid})" stroke-width="4" stroke-linejoin="round"/>')
    ro, ri = 64, 28
    pts = [polar(cx, cy, ro if i % 2 == 0 else ri, i * 36 + 10) for i in range(10)]
    outline = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'
    b.append(f'<path d="{outline}" fill="#ffffff" stroke="#ffffff" stroke-width="16" stroke-linejoin="round"/>')
    for i in range(1, 10, 2):
        a, c = pts[i], pts[(i + 1) % 10]
        b.append(f'<path d="M{cx} {cy} L{f(a[0])} {f(a[1])} L{f(c[0])} {f(c[1])} Z" fill="#dcdce5"/>')
    b.append(f'<circle cx="60" cy="70" r="6" fill="#ffffff"/><circle cx="214" cy="196" r="5" fill="#ffffff"/>')
    return wrap(p, defs, '\n'.join(b))

def butterfly(p):
    defs = (f'<radialGradient id="{p}w" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="120">'
            f'<stop offset="0" stop-color="{SH2}"/><stop offset="0.35" stop-color="#eeeef4"/>'
            f'<stop offset="1" stop-color="#ffffff"/></radialGradient>')
    up = 'M134 118 C 146 66, 184 30, 222 36 C 248 42, 244 92, 216 116 C 196 134, 160 134, 134 126 Z'
    lo = 'M134 134 C 162 134, 198 144, 208 172 C 216 198, 194 222, 168 210 C 146 200, 136 170, 134 142 Z'
    spots = (f'<path d="M154 110 C 166 80, 188 60, 212 58" fill="none" stroke="{SH}" stroke-width="5" stroke-linecap="round"/>'
             f'<circle cx="206" cy="86" r="13" fill="{SH}"/><circle cx="206" cy="86" r="6" fill="#ffffff"/>'
             f'<circle cx="180" cy="186" r="10" fill="{SH}"/>'
             f'<circle cx="228" cy="62" r="0" fill="none"/>')
    wing = (f'<path d="{up}" fill="url(#{p}w)" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{lo}" fill="url(#{p}w)" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>' + spots)
    body = (f'<g>{wing}</g>\n<g transform="translate(256 0) scale(-1 1)">{wing}</g>\n'
            f'<path d="M122 82 C 114 60, 104 48, 92 42 M134 82 C 142 60, 152 48, 164 42" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
            f'<circle cx="92" cy="42" r="6" fill="#ffffff"/><circle cx="164" cy="42" r="6" fill="#ffffff"/>\n'
            f'<rect x="119" y="80" width="18" height="110" rx="9" fill="#ffffff" stroke="{SH}" stroke-width="3"/>\n'
            f'<path d="M122 116 L134 116 M122 134 L134 134 M122 152 L134 152" stroke="{SH}" stroke-width="3" stroke-linecap="round"/>')
    return wrap(p, defs, body)

def leaf(p):
    shape = 'M52 206 C 40 124, 92 50, 214 40 C 220 154, 150 214, 52 206 Z'
    defs = (f'<clipPath id="{p}c"><path d="{shape}"/></clipPath>'
            f'<linearGradient id="{p}g" x1="0" y1="1" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{SH}"/><stop offset="1" stop-color="#ffffff"/></linearGradient>')
    veins = []
    for t, ln in ((0.25, 46), (0.42, 48), (0.59, 42), (0.76, 30)):
        x0 = 58 + (206 - 58) * t
        y0 = 200 + (48 - 200) * t
        veins.append(f'M{f(x0)} {f(y0)} Q{f(x0-10)} {f(y0-24)} {f(x0-ln*0.55)} {f(y0-ln*0.85)}')
        veins.append(f'M{f(x0)} {f(y0)} Q{f(x0+24)} {f(y0+10)} {f(x0+ln*0.85)} {f(y0+ln*0.55)}')
    body = (f'<path d="{shape}" fill="url(#{p}g)"/>\n'
            f'<g clip-path="url(#{p}c)"><path d="M40 240 L236 44 L256 256 Z" fill="#000000" fill-opacity="0.09"/></g>\n'
            f'<path d="M28 230 L60 198 Q 130 130 204 50" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>\n'
            f'<path d="M60 198 Q 130 130 204 50" fill="none" stroke="{SH2}" stroke-width="2.5" stroke-linecap="round"/>\n'
            f'<path d="{" ".join(veins)}" fill="none" stroke="{SH2}" stroke-width="2.5" stroke-linecap="round" clip-path="url(#{p}c)"/>\n'
            f'<path d="{shape}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>')
    return wrap(p, defs, body)

def moon(p):
    defs = (f'<mask id="{p}m" maskUnits="userSpaceOnUse" x="0" y="0" width="256" height="256">'
            f'<circle cx="118" cy="132" r="96" fill="#ffffff"/><circle cx="166" cy="104" r="80" fill="#000000"/></mask>'
            f'<radialGradient id="{p}g" gradientUnits="userSpaceOnUse" cx="90" cy="120" r="120">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#f0f0f5"/>'
            f'<stop offset="1" stop-color="{SH2}"/></radialGradient>')
    craters = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{SH}" stroke="#000000" stroke-opacity="0.06" stroke-width="2"/>'
                      for x, y, r in ((58, 140, 11), (84, 190, 8), (120, 212, 6), (50, 100, 5), (150, 206, 4)))
    body = (f'<g mask="url(#{p}m)"><circle cx="118" cy="132" r="96" fill="url(#{p}g)"/>{craters}</g>\n'
            f'<path d="{sparkle_path(196, 186, 22, 0.34)}" fill="#ffffff"/>\n'
            f'<path d="{sparkle_path(222, 132, 11, 0.34)}" fill="#ffffff"/>\n'
            f'<circle cx="200" cy="50" r="5" fill="#ffffff"/>')
    return wrap(p, defs, body)

def sun(p):
    defs = (f'<radialGradient id="{p}g" cx="0.42" cy="0.38" r="0.65">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.65" stop-color="#f2f2f6"/>'
            f'<stop offset="1" stop-color="{SH}"/></radialGradient>')
    rays = []
    for i in range(12):
        a = i * 30
        if i % 2 == 0:
            pts = [polar(128, 128, 66, a - 11), polar(128, 128, 116, a), polar(128, 128, 66, a + 11)]
            col = '#ffffff'
        else:
            pts = [polar(128, 128, 66, a - 8), polar(128, 128, 100, a), polar(128, 128, 66, a + 8)]
            col = '#e0e0e8'
        d = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'
        rays.append(f'<path d="{d}" fill="{col}" stroke="{col}" stroke-width="8" stroke-linejoin="round"/>')
    body = ('\n'.join(rays) +
            f'\n<circle cx="128" cy="128" r="58" fill="url(#{p}g)" stroke="#ffffff" stroke-width="4"/>'
            f'\n<circle cx="128" cy="128" r="46" fill="none" stroke="#000000" stroke-opacity="0.06" stroke-width="3"/>'
            f'\n<path d="M96 110 A 36 36 0 0 1 120 90" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>')
    return wrap(p, defs, body)

STICKERS = {
    'flower1': flower1, 'flower2': flower2, 'flower3': flower3,
    'snowflake1': snowflake1, 'snowflake2': snowflake2, 'snowflake3': snowflake3,
    'bubble1': bubble1, 'bubble2': bubble2, 'bubble3': bubble3,
    'heart1': heart1, 'heart2': heart2, 'heart3': heart3,
    'star1': star1, 'star2': star2, 'star3': star3,
    'single5_butterfly': butterfly, 'single6_leaf': leaf, 'single7_moon': moon, 'single8_sun': sun,
}

def build():
    for name, fn in STICKERS.items():
        d, b = fn('s')
        write(f'stickers/{name}.svg', svg(256, 256, b, d))

if __name__ == '__main__':
    build()
