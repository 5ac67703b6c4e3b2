# Writes the SVG artwork under assets/ (run: python3 scripts/assetgen/<part>.py); shared helpers.
import math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
YEL = '#ffe006'
TILE = '#1b1b26'

def svg(w, h, body, defs=''):
    d = f'  <defs>\n{defs}\n  </defs>\n' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{d}{body}\n</svg>\n')

def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        f.write(text)

def glow_filter(fid, sd, w, h, strength=2, opacity=1.0, pad=0):
    """Soft outer glow: the blurred source (merged `strength` times) under the crisp source.
    The region is the whole canvas in user space so nothing is clipped."""
    nodes = ''.join('<feMergeNode in="g"/>' for _ in range(strength))
    op = ''
    src = 'b'
    if opacity < 1.0:
        op = f'<feComponentTransfer in="b" result="g"><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
    else:
        op = '<feOffset in="b" result="g"/>'
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="{-pad}" y="{-pad}" width="{w+2*pad}" height="{h+2*pad}" '
            f'color-interpolation-filters="sRGB">'
            f'<feGaussianBlur in="SourceGraphic" stdDeviation="{sd}" result="b"/>{op}'
            f'<feMerge>{nodes}<feMergeNode in="SourceGraphic"/></feMerge></filter>')

def blur_filter(fid, sd, w, h, pad=0):
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="{-pad}" y="{-pad}" width="{w+2*pad}" height="{h+2*pad}" '
            f'color-interpolation-filters="sRGB"><feGaussianBlur stdDeviation="{sd}"/></filter>')

def tint_filter(fid, hexcol, w, h, glow_sd=0, pad=0):
    r, g, b = (int(hexcol[i:i+2], 16) / 255 for i in (1, 3, 5))
    m = f'{r:.3f} 0 0 0 0  0 {g:.3f} 0 0 0  0 0 {b:.3f} 0 0  0 0 0 1 0'
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="{-pad}" y="{-pad}" width="{w+2*pad}" height="{h+2*pad}" '
            f'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{m}"/></filter>')

def f(v):
    return f'{v:.2f}'.rstrip('0').rstrip('.')

def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)

def star_path(cx, cy, n, ro, ri, rot=0):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        pts.append(polar(cx, cy, r, rot + i * 180 / n))
    return 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'

def sparkle_path(cx, cy, r, w=0.28):
    """Four-point twinkle with concave sides."""
    k = r * w
    return (f'M{f(cx)} {f(cy-r)} Q{f(cx+k*0.35)} {f(cy-k*0.35)} {f(cx+r)} {f(cy)} '
            f'Q{f(cx+k*0.35)} {f(cy+k*0.35)} {f(cx)} {f(cy+r)} '
            f'Q{f(cx-k*0.35)} {f(cy+k*0.35)} {f(cx-r)} {f(cy)} '
            f'Q{f(cx-k*0.35)} {f(cy-k*0.35)} {f(cx)} {f(cy-r)} Z')
