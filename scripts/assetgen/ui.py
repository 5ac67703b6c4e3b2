# UI pieces: frames, pattern glyphs, footer tabs, colour dialog parts, panels.
from common import *

LN = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
BTN_TOP, BTN_BOT, BTN_EDGE = '#2c2c3a', '#1d1d28', '#ffffff33'

def frames():
    d = glow_filter('g', 4, 180, 180, strength=2)
    write('ui/frame_selected.svg', svg(180, 180,
        '<g filter="url(#g)"><rect x="6" y="6" width="168" height="168" rx="33" fill="none" stroke="#ffe006" stroke-width="4"/></g>'
        '<rect x="6" y="6" width="168" height="168" rx="33" fill="none" stroke="#fff7b0" stroke-opacity="0.7" stroke-width="1.2"/>', d))
    write('ui/frame_normal.svg', svg(180, 180,
        '<rect x="7" y="7" width="166" height="166" rx="32" fill="none" stroke="#ffffff" stroke-opacity="0.2" stroke-width="2"/>'))

def pattern(n):
    cx = cy = 80
    arms = []
    if n <= 16:
        w = {1: 34, 2: 34, 4: 30, 5: 28, 6: 26, 8: 20, 16: 11}[n]
        r0, r1 = 15, 66
        sw = 3.6 if n < 16 else 2.6
        h = w / 2
        m = r0 + (r1 - r0) * 0.55
        petal = (f'M{cx} {cy - r0} C {cx + h*1.1} {f(cy - m + 14)}, {cx + h*0.9} {f(cy - r1 + 14)}, {cx} {cy - r1} '
                 f'C {cx - h*0.9} {f(cy - r1 + 14)}, {cx - h*1.1} {f(cy - m + 14)}, {cx} {cy - r0} Z')
        vein = f'M{cx} {cy - r0 - 6} L{cx} {cy - r1 + 14}'
        for i in range(n):
            a = i * 360 / n
            arms.append(f'<g transform="rotate({f(a)} {cx} {cy})"><path d="{petal}" stroke="#ffffff" stroke-width="{sw}" stroke-linejoin="round" fill="#ffffff" fill-opacity="0.16"/>'
                        + (f'<path d="{vein}" stroke="#ffffff" stroke-opacity="0.55" stroke-width="{sw*0.6:.2f}" {LN}/>' if n <= 8 else '')
                        + f'<circle cx="{cx}" cy="{cy - r1 - 6}" r="{2.6 if n < 16 else 1.9}" fill="#ffffff"/></g>')
    else:
        for i in range(n):
            a = i * 360 / n
            long = i % 2 == 0
            arms.append(f'<g transform="rotate({f(a)} {cx} {cy})"><path d="M{cx} {cy - 17} L{cx} {cy - (62 if long else 52)}" '
                        f'stroke="#ffffff" stroke-width="2.4" {LN}/>'
                        f'<circle cx="{cx}" cy="{cy - (68 if long else 58)}" r="2.3" fill="#ffffff"/></g>')
    body = (f'<g filter="url(#g)">{"".join(arms)}'
            f'<circle cx="{cx}" cy="{cy}" r="8" stroke="#ffffff" stroke-width="3.2" fill="none"/>'
            f'<circle cx="{cx}" cy="{cy}" r="2.8" fill="#ffffff"/></g>')
    write(f'patterns/pattern{n}.svg', svg(160, 160, body, glow_filter('g', 3.2, 160, 160, strength=2)))

# --- footer tab icons (120x120, white line icons; "_on" = yellow with glow) -----------------
def icon_background():
    return (f'<g transform="rotate(-45 52 64)"><rect x="28" y="40" width="48" height="48" rx="8" stroke-width="6.5" {LN}/>'
            f'<path d="M28 66 L76 66" stroke-width="6.5" {LN}/></g>'
            f'<path d="M52 30 L40 18" stroke-width="6.5" {LN}/>'
            f'<path d="M96 70 C 104 82, 106 88, 106 92 A 10 10 0 0 1 86 92 C 86 88, 88 82, 96 70 Z" stroke-width="6" {LN}/>'
            f'<path d="M22 106 L98 106" stroke-width="6.5" stroke-opacity="0.55" {LN}/>')

def icon_brushes():
    return (f'<path d="M100 18 L64 58" stroke-width="7" {LN}/>'
            f'<path d="M58 50 L72 64 L62 74 L48 60 Z" stroke-width="6" {LN}/>'
            f'<path d="M48 62 C 34 62, 28 72, 28 82 C 28 92, 22 98, 16 102 C 34 104, 56 98, 60 78" stroke-width="6.5" {LN}/>')

def icon_patterns():
    petals = ''.join(f'<path d="M60 60 C 72 50, 72 34, 60 24 C 48 34, 48 50, 60 60 Z" transform="rotate({a} 60 60)" stroke-width="5" {LN}/>'
                     for a in range(0, 360, 60))
    return (f'<circle cx="60" cy="60" r="44" stroke-width="6" {LN}/>' + petals +
            '<circle cx="60" cy="60" r="5.5" fill="currentColor" stroke="none"/>')

def icon_colors():
    return (f'<path d="M60 16 C 86 16, 106 34, 106 56 C 106 72, 94 80, 82 78 C 72 76, 66 82, 70 92 '
            f'C 74 102, 66 106, 58 106 C 34 106, 14 86, 14 60 C 14 36, 34 16, 60 16 Z" stroke-width="6.5" {LN}/>'
            '<circle cx="40" cy="46" r="7.5" fill="currentColor" stroke="none"/>'
            '<circle cx="62" cy="36" r="7.5" fill="currentColor" stroke="none"/>'
            '<circle cx="84" cy="48" r="7.5" fill="currentColor" stroke="none"/>'
            '<circle cx="36" cy="70" r="7.5" fill="currentColor" stroke="none"/>')

def tabs():
    for name, fn in (('background', icon_background), ('brushes', icon_brushes),
                     ('patterns', icon_patterns), ('colors', icon_colors)):
        art = fn()
        write(f'ui/tab_{name}.svg', svg(120, 120, f'<g color="#ffffff" stroke="#ffffff">{art}</g>'))
        d = glow_filter('g', 4, 120, 120, strength=2)
        write(f'ui/tab_{name}_on.svg', svg(120, 120, f'<g filter="url(#g)" color="#ffe006" stroke="#ffe006">{art}</g>', d))

# --- colour dialog --------------------------------------------------------------------------
def round_base(size, r):
    c = size / 2
    d = (f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{BTN_TOP}"/>'
         f'<stop offset="1" stop-color="{BTN_BOT}"/></linearGradient>'
         f'<linearGradient id="be" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.30"/>'
         f'<stop offset="1" stop-color="#ffffff" stop-opacity="0.12"/></linearGradient>')
    b = f'<circle cx="{f(c)}" cy="{f(c)}" r="{r}" fill="url(#bg)" stroke="url(#be)" stroke-width="2"/>'
    return d, b

def dialog_parts():
    d, b = round_base(96, 42)
    write('ui/arrow_left.svg', svg(96, 96, b + f'<path d="M54 30 L36 48 L54 66" stroke="#ffffff" stroke-width="7" {LN}/>', d))
    write('ui/arrow_right.svg', svg(96, 96, b + f'<path d="M42 30 L60 48 L42 66" stroke="#ffffff" stroke-width="7" {LN}/>', d))
    write('ui/close_button.svg', svg(96, 96, b + f'<path d="M35 35 L61 61 M61 35 L35 61" stroke="#ffffff" stroke-width="7" {LN}/>', d))
    write('ui/info_button.svg', svg(96, 96, b +
        f'<circle cx="48" cy="48" r="27" stroke="#ffffff" stroke-opacity="0.9" stroke-width="4.5" {LN}/>'
        '<circle cx="48" cy="35" r="4.6" fill="#ffffff"/>'
        f'<path d="M48 46 L48 62" stroke="#ffffff" stroke-width="7" {LN}/>', d))

    write('ui/dot_normal.svg', svg(32, 32, '<circle cx="16" cy="16" r="6.5" fill="#ffffff" fill-opacity="0.35"/>'))
    write('ui/dot_selected.svg', svg(32, 32, '<g filter="url(#g)"><circle cx="16" cy="16" r="8" fill="#ffe006"/></g>'
                                     '',
                                     glow_filter('g', 2.5, 32, 32, strength=2)))

    # rainbow switch 220x96: track 192x56, knob r=22
    track = '<rect x="14" y="20" width="192" height="56" rx="28"'
    kd = ('<radialGradient id="kn" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
          '<stop offset="1" stop-color="#d9d9e2"/></radialGradient>'
          '<radialGradient id="ko" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#a4a4b2"/>'
          '<stop offset="1" stop-color="#6e6e7c"/></radialGradient>'
          + blur_filter('sh', 2.5, 220, 96))
    write('ui/rainbow_off.svg', svg(220, 96,
        f'{track} fill="#2a2a36" stroke="#ffffff" stroke-opacity="0.16" stroke-width="2"/>'
        '<circle cx="42" cy="51" r="22" fill="#000000" fill-opacity="0.5" filter="url(#sh)"/>'
        '<circle cx="42" cy="48" r="22" fill="url(#ko)"/>', kd))
    hues = ['#ff3b5c', '#ff8a2a', '#ffe006', '#4ee66a', '#2ad8ff', '#4a7dff', '#b45cff']
    rg = ('<linearGradient id="rb" x1="0" y1="0" x2="1" y2="0">' +
          ''.join(f'<stop offset="{i/(len(hues)-1):.3f}" stop-color="{h}"/>' for i, h in enumerate(hues)) + '</linearGradient>'
          '<linearGradient id="gl" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
          '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    write('ui/rainbow_on.svg', svg(220, 96,
        f'<g filter="url(#rg)">{track} fill="url(#rb)"/></g>'
        f'{track} fill="url(#gl)"/>'
        '<circle cx="178" cy="51" r="22" fill="#000000" fill-opacity="0.45" filter="url(#sh)"/>'
        '<circle cx="178" cy="48" r="22" fill="url(#kn)"/>',
        kd + rg + glow_filter('rg', 5, 220, 96, strength=1, opacity=0.75)))

    # colour wheel picker button 120x120
    d2, b2 = round_base(120, 54)
    wedges = []
    n = 48
    for i in range(n):
        a0, a1 = i * 360 / n, (i + 1.6) * 360 / n
        x0, y0 = polar(60, 60, 40, a0); x1, y1 = polar(60, 60, 40, a1)
        h = i / n
        r, g, bb = hsv(h, 1, 1)
        wedges.append(f'<path d="M60 60 L{f(x0)} {f(y0)} A40 40 0 0 1 {f(x1)} {f(y1)} Z" fill="#{r:02x}{g:02x}{bb:02x}"/>')
    d2 += ('<radialGradient id="sat"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
           '<clipPath id="wc"><circle cx="60" cy="60" r="40"/></clipPath>' + glow_filter('wg', 4, 120, 120, strength=1, opacity=0.6))
    write('ui/picker_button.svg', svg(120, 120, b2 +
        f'<g filter="url(#wg)"><g clip-path="url(#wc)">{"".join(wedges)}</g></g>'
        '<circle cx="60" cy="60" r="40" fill="url(#sat)"/>'
        '<circle cx="60" cy="60" r="40" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="3"/>'
        '<circle cx="76" cy="46" r="8" fill="none" stroke="#15151f" stroke-opacity="0.5" stroke-width="6"/>'
        '<circle cx="76" cy="46" r="8" fill="none" stroke="#ffffff" stroke-width="3.5"/>', d2))

    # OK pill 240x110: filled accent with a soft yellow glow; the app writes a dark label on it
    od = ('<linearGradient id="of" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff06a"/>'
          '<stop offset="0.5" stop-color="#ffe006"/><stop offset="1" stop-color="#f5c400"/></linearGradient>'
          '<linearGradient id="os" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>'
          '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
          + blur_filter('og', 7, 240, 110))
    write('ui/ok_button.svg', svg(240, 110,
        '<rect x="18" y="20" width="204" height="74" rx="37" fill="#ffe006" fill-opacity="0.55" filter="url(#og)"/>'
        '<rect x="18" y="16" width="204" height="76" rx="38" fill="url(#of)"/>'
        '<rect x="30" y="20" width="180" height="30" rx="15" fill="url(#os)"/>'
        '<rect x="19" y="17" width="202" height="74" rx="37" fill="none" stroke="#fff7a8" stroke-opacity="0.8" stroke-width="2"/>', od))

    # swatch tiles, tinted by the app
    sd = ('<linearGradient id="sf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
          '<stop offset="1" stop-color="#dedede"/></linearGradient>'
          '<linearGradient id="sg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
          '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    tilebody = ('<rect x="14" y="14" width="92" height="92" rx="22" fill="url(#sf)"/>'
                '<rect x="15.5" y="15.5" width="89" height="89" rx="20.5" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.9"/>'
                '<rect x="15.5" y="15.5" width="89" height="89" rx="20.5" fill="none" stroke="#000000" stroke-width="1" stroke-opacity="0.12"/>'
                '<path d="M24 40 C 24 28, 28 24, 40 24 L80 24 C 92 24, 96 28, 96 40 C 76 46, 44 46, 24 40 Z" fill="url(#sg)" fill-opacity="0.0"/>')
    write('ui/swatch.svg', svg(120, 120, tilebody, sd))
    write('ui/swatch_selected.svg', svg(120, 120, tilebody +
        '<g filter="url(#rg)"><rect x="5" y="5" width="110" height="110" rx="30" fill="none" stroke="#ffffff" stroke-width="4.5"/></g>',
        sd + glow_filter('rg', 2.5, 120, 120, strength=1, opacity=0.8)))

def panels():
    write('ui/panel.svg', svg(256, 256,
        '<rect x="1" y="1" width="254" height="254" rx="36" fill="#15151f" fill-opacity="0.94" stroke="#ffffff" stroke-opacity="0.133" stroke-width="2"/>'))
    write('ui/dialog.svg', svg(512, 512,
        '<rect x="1" y="1" width="510" height="510" rx="48" fill="#15151f" fill-opacity="0.94" stroke="#ffffff" stroke-opacity="0.133" stroke-width="2"/>'))

def settings_parts():
    # music switch: a track 136x80 and a knob 80x80 whose centre the app moves 72 units, from 32
    # to 104 (the centres of the track's two round ends)
    write('ui/switch_track.svg', svg(136, 80,
        '<rect x="4" y="12" width="128" height="56" rx="28" fill="#2a2a36" stroke="#ffffff" stroke-opacity="0.16" stroke-width="2"/>'))
    kd = ('<radialGradient id="kn" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff7a8"/>'
          '<stop offset="1" stop-color="#ffe006"/></radialGradient>'
          '<radialGradient id="ko" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#a4a4b2"/>'
          '<stop offset="1" stop-color="#6e6e7c"/></radialGradient>'
          + blur_filter('sh', 2.5, 80, 80))
    write('ui/switch_knob_on.svg', svg(80, 80,
        '<g filter="url(#kg)"><circle cx="40" cy="40" r="24" fill="url(#kn)"/></g>',
        kd + glow_filter('kg', 5, 80, 80, strength=1, opacity=0.8)))
    write('ui/switch_knob_off.svg', svg(80, 80,
        '<circle cx="40" cy="43" r="24" fill="#000000" fill-opacity="0.5" filter="url(#sh)"/>'
        '<circle cx="40" cy="40" r="24" fill="url(#ko)"/>', kd))
    # the settings rows: a raised band a little lighter than the card, nine-sliced by the app
    write('ui/row.svg', svg(256, 256,
        '<rect x="1" y="1" width="254" height="254" rx="36" fill="#24242f" stroke="#ffffff" stroke-opacity="0.10" stroke-width="2"/>'))
    # music icons 96x96: a pair of quavers, and the same struck through; the language icon a globe
    d, b = round_base(96, 42)
    write('ui/language.svg', svg(96, 96, b +
        '<circle cx="48" cy="48" r="24" stroke="#ffffff" stroke-width="4" ' + LN + '/>'
        '<ellipse cx="48" cy="48" rx="10" ry="24" stroke="#ffffff" stroke-width="3.5" ' + LN + '/>'
        '<path d="M25 40 L71 40 M25 56 L71 56" stroke="#ffffff" stroke-width="3.5" ' + LN + '/>', d))
    note = ('<path d="M38 62 L38 30 L66 24 L66 56" stroke="#ffffff" stroke-width="5" ' + LN + '/>'
            '<ellipse cx="32" cy="63" rx="8" ry="6.5" fill="#ffffff"/>'
            '<ellipse cx="60" cy="57" rx="8" ry="6.5" fill="#ffffff"/>')
    write('ui/music_on.svg', svg(96, 96, b + note, d))
    write('ui/music_off.svg', svg(96, 96, b + '<g opacity="0.45">' + note + '</g>'
        '<path d="M26 26 L70 70" stroke="#15151f" stroke-width="10" ' + LN + '/>'
        '<path d="M26 26 L70 70" stroke="#ff6b7a" stroke-width="5" ' + LN + '/>', d))

def hsv(h, s, v):
    i = int(h * 6) % 6
    fr = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - fr * s), v * (1 - (1 - fr) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return round(r * 255), round(g * 255), round(b * 255)

def build():
    frames()
    for n in (1, 2, 4, 5, 6, 8, 16, 32):
        pattern(n)
    tabs()
    dialog_parts()
    panels()
    settings_parts()

if __name__ == '__main__':
    build()
