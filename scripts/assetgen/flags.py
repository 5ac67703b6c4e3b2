# The sixteen language flags, in the order of the languages (flag0 English ... flag15 Korean),
# each 240 x 160 with rounded corners. Flags with a coat of arms get a plain emblem in its place.
from common import *

W, H = 240, 160
R = 10  # corner radius

def flag(i, body, defs=''):
    clip = f'<clipPath id="c"><rect width="{W}" height="{H}" rx="{R}"/></clipPath>'
    edge = (f'<rect x="0.75" y="0.75" width="{W-1.5}" height="{H-1.5}" rx="{R-0.75}" fill="none" '
            f'stroke="#000000" stroke-opacity="0.18" stroke-width="1.5"/>')
    write(f'flags/flag{i}.svg', svg(W, H, f'<g clip-path="url(#c)">{body}</g>{edge}', clip + defs))

def hbands(colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, []
    for c, w in zip(colours, weights):
        h = H * w / total
        out.append(f'<rect y="{f(y)}" width="{W}" height="{f(h + 0.5)}" fill="{c}"/>')
        y += h
    return ''.join(out)

def vbands(colours):
    w = W / len(colours)
    return ''.join(f'<rect x="{f(k * w)}" width="{f(w + 0.5)}" height="{H}" fill="{c}"/>'
                   for k, c in enumerate(colours))

def shield(cx, top, w, h, fill, stroke='none', sw=0):
    """A heater shield: straight top, sides down to the middle, curving to a point."""
    l, r, mid, bot = cx - w / 2, cx + w / 2, top + h * 0.45, top + h
    return (f'<path d="M{f(l)} {f(top)} H{f(r)} V{f(mid)} Q{f(r)} {f(bot - h*0.12)} {f(cx)} {f(bot)} '
            f'Q{f(l)} {f(bot - h*0.12)} {f(l)} {f(mid)} Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>')

def english():
    d = math.hypot(W, H)
    ang = math.degrees(math.atan2(H, W))
    cx, cy = W / 2, H / 2
    body = f'<rect width="{W}" height="{H}" fill="#012169"/>'
    for a in (ang, -ang):
        body += f'<rect x="{f(cx - d/2)}" y="{f(cy - 16)}" width="{f(d)}" height="32" fill="#ffffff" transform="rotate({f(a)} {cx} {cy})"/>'
    # The red diagonals, offset from the middle of the white ones as on the real flag.
    for a, s in ((ang, 1), (-ang, -1)):
        body += (f'<g transform="rotate({f(a)} {cx} {cy})">'
                 f'<rect x="{f(cx - d/2)}" y="{f(cy - 5 + s*0)}" width="{f(d/2)}" height="10" fill="#C8102E" transform="translate(0 {-4*s})"/>'
                 f'<rect x="{cx}" y="{f(cy - 5)}" width="{f(d/2)}" height="10" fill="#C8102E" transform="translate(0 {4*s})"/></g>')
    body += f'<rect x="{cx - 26}" width="52" height="{H}" fill="#ffffff"/><rect y="{cy - 26}" width="{W}" height="52" fill="#ffffff"/>'
    body += f'<rect x="{cx - 16}" width="32" height="{H}" fill="#C8102E"/><rect y="{cy - 16}" width="{W}" height="32" fill="#C8102E"/>'
    return body

def spanish():
    body = hbands(['#AA151B', '#F1BF00', '#AA151B'], [1, 2, 1])
    x = 72
    body += f'<rect x="{x - 17}" y="50" width="34" height="9" rx="3" fill="#AD1519"/>'  # the crown
    body += f'<circle cx="{x}" cy="47" r="4" fill="#AD1519"/>'
    body += shield(x, 60, 38, 50, '#AD1519', '#7a0f12', 1.5)
    body += f'<path d="M{x} 60 V{f(60 + 50)} M{x - 19} 80 H{x + 19}" stroke="#F1BF00" stroke-width="3"/>'
    body += f'<rect x="{x - 30}" y="56" width="7" height="50" rx="2" fill="#c8b6a0"/><rect x="{x + 23}" y="56" width="7" height="50" rx="2" fill="#c8b6a0"/>'
    return body

def portuguese():
    x = W * 2 / 5
    body = f'<rect width="{W}" height="{H}" fill="#FF0000"/><rect width="{f(x)}" height="{H}" fill="#006600"/>'
    body += f'<circle cx="{f(x)}" cy="80" r="34" fill="none" stroke="#FFE000" stroke-width="7"/>'
    body += f'<ellipse cx="{f(x)}" cy="80" rx="34" ry="12" fill="none" stroke="#FFE000" stroke-width="3"/>'
    body += shield(x, 56, 36, 46, '#ffffff', '#FF0000', 6)
    for dx, dy in ((0, -9), (-8, 1), (8, 1), (0, 11), (0, 1)):
        body += f'<rect x="{f(x + dx - 2.6)}" y="{f(75 + dy - 3.5)}" width="5.2" height="7" rx="1" fill="#003399"/>'
    return body

def arabic():
    # Plain horizontal bands with a vertical band at the hoist.
    return hbands(['#00732F', '#ffffff', '#000000']) + f'<rect width="60" height="{H}" fill="#FF0000"/>'

def vietnamese():
    return f'<rect width="{W}" height="{H}" fill="#DA251D"/><path d="{star_path(W/2, H/2 + 3, 5, 50, 19)}" fill="#FFFF00"/>'

def turkish():
    body = f'<rect width="{W}" height="{H}" fill="#E30A17"/>'
    m = ('<mask id="moon"><rect width="240" height="160" fill="#ffffff"/>'
         '<circle cx="100" cy="80" r="40" fill="#000000"/></mask>')
    body += f'<defs>{m}</defs><circle cx="88" cy="80" r="50" fill="#ffffff" mask="url(#moon)"/>'
    body += f'<path d="{star_path(152, 80, 5, 21, 8.5, rot=-90)}" fill="#ffffff"/>'
    return body

def serbian():
    body = hbands(['#C6363C', '#0C4076', '#ffffff'])
    x = 84
    body += f'<path d="M{x-16} 34 L{x-10} 24 L{x-4} 31 L{x} 20 L{x+4} 31 L{x+10} 24 L{x+16} 34 Z" fill="#E0B13C"/>'
    body += f'<rect x="{x-16}" y="33" width="32" height="6" rx="2" fill="#E0B13C"/>'
    body += shield(x, 42, 58, 82, '#C6363C', '#E0B13C', 3)
    body += f'<path d="M{x} 46 V120 M{x-26} 72 H{x+26}" stroke="#ffffff" stroke-width="9"/>'
    return body

def croatian():
    body = hbands(['#FF0000', '#ffffff', '#171796'])
    x, top, s = 120, 44, 12
    crown = ''.join(f'<rect x="{x - 30 + k*12.4}" y="{top - 14}" width="10" height="12" rx="2" fill="{c}"/>'
                    for k, c in enumerate(['#21a1e0', '#171796', '#21a1e0', '#171796', '#21a1e0']))
    cells = ''
    for r in range(6):
        for c in range(5):
            col = '#FF0000' if (r + c) % 2 == 0 else '#ffffff'
            cells += f'<rect x="{x - 30 + c*s}" y="{top + r*s}" width="{s}" height="{s}" fill="{col}"/>'
    clip = f'<clipPath id="sh">{shield(x, top, 60, 80, "#000")}</clipPath>'
    body += crown + f'<defs>{clip}</defs><g clip-path="url(#sh)">{cells}</g>'
    body += shield(x, top, 60, 80, 'none', '#FF0000', 2)
    return body

def chinese():
    u = H / 20
    body = f'<rect width="{W}" height="{H}" fill="#EE1C25"/>'
    body += f'<path d="{star_path(5*u, 5*u, 5, 3*u, 1.15*u)}" fill="#FFFF00"/>'
    for sx, sy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        rot = math.degrees(math.atan2(5 - sx, -(5 - sy)))  # one point toward the big star
        body += f'<path d="{star_path(sx*u, sy*u, 5, u, 0.38*u, rot=rot)}" fill="#FFFF00"/>'
    return body

def korean():
    cx, cy, r = W / 2, H / 2, 40
    body = f'<rect width="{W}" height="{H}" fill="#ffffff"/>'
    a = math.degrees(math.atan2(2, 3))  # the emblem's axis follows the flag's diagonal
    # Red above, blue below, the dividing curve along the diagonal from the lower left to the
    # upper right: red swells at the left, blue at the right.
    yin = (f'<g transform="rotate({f(-a)} {cx} {cy})">'
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#0047A0"/>'
           f'<path d="M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} A{r/2} {r/2} 0 0 0 {cx} {cy} A{r/2} {r/2} 0 0 1 {cx - r} {cy} Z" fill="#CD2E3A"/></g>')
    body += yin
    # The four trigrams: three bars each, whole or split, at the corners along the diagonals.
    trigrams = [((-1, -1), (1, 1, 1)), ((1, 1), (0, 0, 0)), ((1, -1), (0, 1, 0)), ((-1, 1), (1, 0, 1))]
    for (sx, sy), bars in trigrams:
        d = 76
        tx, ty = cx + sx * d * math.cos(math.radians(a)), cy + sy * d * math.sin(math.radians(a))
        rot = math.degrees(math.atan2(sy * math.sin(math.radians(a)), sx * math.cos(math.radians(a)))) + 90
        g = ''
        for k, whole in enumerate(bars):
            y = (k - 1) * 9 - 3
            if whole:
                g += f'<rect x="-16" y="{y}" width="32" height="6" fill="#000000"/>'
            else:
                g += f'<rect x="-16" y="{y}" width="14" height="6" fill="#000000"/><rect x="2" y="{y}" width="14" height="6" fill="#000000"/>'
        body += f'<g transform="translate({f(tx)} {f(ty)}) rotate({f(rot)})">{g}</g>'
    return body

FLAGS = [
    english(),                                                    # 0 English
    vbands(['#0055A4', '#ffffff', '#EF4135']),                    # 1 French
    spanish(),                                                    # 2 Spanish
    hbands(['#ffffff', '#0039A6', '#D52B1E']),                    # 3 Russian
    portuguese(),                                                 # 4 Portuguese
    hbands(['#000000', '#DD0000', '#FFCE00']),                    # 5 German
    arabic(),                                                     # 6 Arabic
    vbands(['#009246', '#ffffff', '#CE2B37']),                    # 7 Italian
    hbands(['#A51931', '#F4F5F8', '#2D2A4A', '#F4F5F8', '#A51931'], [1, 1, 2, 1, 1]),  # 8 Thai
    vietnamese(),                                                 # 9 Vietnamese
    hbands(['#ffffff', '#DC143C']),                               # 10 Polish
    turkish(),                                                    # 11 Turkish
    serbian(),                                                    # 12 Serbian
    croatian(),                                                   # 13 Croatian
    chinese(),                                                    # 14 Chinese
    korean(),                                                     # 15 Korean
]

def mark():
    """The selection mark: a glowing frame around a flag (12 units clear of it on every side) with
    a tick in a round badge at its upper right corner."""
    mw, mh, pad = W + 40, H + 40, 20
    d = glow_filter('g', 4, mw, mh, strength=2)
    x0, y0 = pad - 8, pad - 8
    body = (f'<g filter="url(#g)"><rect x="{x0}" y="{y0}" width="{W + 16}" height="{H + 16}" rx="{R + 8}" '
            f'fill="none" stroke="{YEL}" stroke-width="5"/></g>'
            f'<circle cx="{mw - 24}" cy="24" r="18" fill="{YEL}"/>'
            f'<path d="M{mw - 33} 24 L{mw - 26} 31 L{mw - 14} 18" fill="none" stroke="#15151f" '
            f'stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>')
    write('flags/mark.svg', svg(mw, mh, body, d))

if __name__ == '__main__':
    for i, body in enumerate(FLAGS):
        flag(i, body)
    mark()
