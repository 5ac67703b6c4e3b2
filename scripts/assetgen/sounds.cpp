// The app's sounds, synthesised at build time: the background music loop and the three effects
// (button click, undo, done), written as 16-bit stereo WAV files at 44.1 kHz.
// Usage: mandalight_soundgen OUTPUT_FOLDER  (prints each file's loudness figures).
// Everything is additive synthesis of sines with smooth envelopes, so nothing has a hard edge;
// the music is rendered circularly (note tails wrap to the start), so the loop has no seam.
// It does not read any input: the recipes are the tables below.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;  // samples per second
constexpr double kPi = 3.14159265358979323846;

struct Stereo {
  std::vector<double> left;
  std::vector<double> right;
  explicit Stereo(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
  size_t Frames() const { return left.size(); }
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// 0 to 1 along a raised cosine: no corner at either end.
double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * t);
}

// A harmonic: ratio to the fundamental, amplitude.
struct Partial {
  double ratio;
  double amp;
};

// One sine-sum tone added into out from frame start (wrapping at the end when wrap is set), with
// an envelope of attack seconds (raised cosine), then exponential decay with time constant
// decay seconds (0: none), held for hold seconds and released over release seconds.
struct Tone {
  double freq = 440.0;
  double gain = 1.0;
  double pan = 0.0;      // -1 left .. 1 right
  double detune = 0.0;   // cents
  double attack = 0.01;  // seconds
  double decay = 0.0;    // seconds, time constant; 0 keeps the level
  double hold = 0.0;     // seconds from the start to the beginning of the release
  double release = 0.1;  // seconds
  std::vector<Partial> partials{{1.0, 1.0}};
};

void AddTone(Stereo& out, size_t start, const Tone& tone, bool wrap) {
  const double f = tone.freq * std::pow(2.0, tone.detune / 1200.0);
  const size_t length = static_cast<size_t>((tone.hold + tone.release) * kRate);
  const double angle = (tone.pan + 1.0) * 0.25 * kPi;  // constant-power pan
  const double gl = std::cos(angle) * tone.gain;
  const double gr = std::sin(angle) * tone.gain;
  const size_t n = out.Frames();
  // Each partial turns a unit vector by its step per sample (cheaper than a sine per sample;
  // the rounding drift over a tone's few seconds is far below 16-bit resolution).
  struct Rotor {
    double c, s, x, y, amp;
  };
  std::vector<Rotor> rotors;
  for (const Partial& p : tone.partials) {
    const double pf = f * p.ratio;
    if (pf >= kRate * 0.45) continue;
    const double w = 2.0 * kPi * pf / kRate;
    rotors.push_back({std::cos(w), std::sin(w), 1.0, 0.0, p.amp});
  }
  const double decayStep = tone.decay > 0.0 ? std::exp(-1.0 / (tone.decay * kRate)) : 1.0;
  double decay = 1.0;
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = decay;
    decay *= decayStep;
    if (t < tone.attack) env *= Smooth(t / tone.attack);
    if (t > tone.hold) env *= 1.0 - Smooth((t - tone.hold) / tone.release);
    double s = 0.0;
    for (Rotor& r : rotors) {
      s += r.amp * r.y;
      const double x = r.x * r.c - r.y * r.s;
      r.y = r.x * r.s + r.y * r.c;
      r.x = x;
    }
    size_t at = start + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    out.left[at] += s * env * gl;
    out.right[at] += s * env * gr;
  }
}

// A soft stereo room: a few feedback comb filters per side with damping, run over the loop
// three times so that what is kept (the last pass) already holds the tails of the pass before.
Stereo Room(const Stereo& dry, double wet, bool circular) {
  const size_t n = dry.Frames();
  Stereo out(n);
  const int combsL[] = {1557, 1617, 1491, 1422};
  const int combsR[] = {1580, 1640, 1514, 1445};
  const double feedback = 0.88;
  const double damp = 0.35;
  const int passes = circular ? 3 : 1;
  for (int side = 0; side < 2; ++side) {
    const std::vector<double>& in = side == 0 ? dry.left : dry.right;
    std::vector<double>& o = side == 0 ? out.left : out.right;
    const int* combs = side == 0 ? combsL : combsR;
    for (int c = 0; c < 4; ++c) {
      const size_t d = static_cast<size_t>(combs[c]) * 2;  // about 70 ms: a large, soft room
      std::vector<double> line(d, 0.0);
      size_t pos = 0;
      double low = 0.0;
      for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < n; ++i) {
          const double y = line[pos];
          low = y * (1.0 - damp) + low * damp;
          line[pos] = in[i] + low * feedback;
          if (++pos == d) pos = 0;
          if (pass == passes - 1) o[i] += y * 0.25;
        }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    out.left[i] = dry.left[i] + wet * out.left[i];
    out.right[i] = dry.right[i] + wet * out.right[i];
  }
  return out;
}

// The background music: 16 bars of 4/4 at 64 beats a minute, exactly 60 seconds, in D major.
// Slow pads change chord every two bars, a low sine doubles the root, and a soft bell-like
// melody moves in half and whole notes over chord tones.
constexpr double kBeat = 60.0 / 64.0;  // seconds
constexpr int kBeats = 64;

struct Chord {
  int root;                // MIDI note of the bass
  std::vector<int> notes;  // MIDI notes of the pad
};

const std::vector<Chord> kChords = {
    {50, {62, 66, 69, 76}},  // D (add9)
    {47, {59, 62, 66, 73}},  // Bm (add9)
    {43, {59, 62, 67, 74}},  // G
    {45, {57, 61, 64, 71}},  // A (add9)
    {50, {62, 66, 69, 73}},  // Dmaj7
    {42, {61, 66, 69, 73}},  // F#m
    {43, {59, 62, 67, 71}},  // G
    {45, {57, 62, 64, 69}},  // Asus4, resolving to D as the loop starts again
};

struct Note {
  double beat;    // start
  double length;  // beats
  int midi;
};

const std::vector<Note> kMelody = {
    {2, 2, 69},  {4, 2, 66},  {6, 2, 64},                // D
    {8, 3, 74},  {11, 1, 71}, {12, 4, 66},               // Bm
    {16, 2, 67}, {18, 2, 71}, {20, 4, 74},               // G
    {24, 3, 76}, {27, 1, 73}, {28, 4, 69},               // A
    {32, 3, 78}, {35, 1, 76}, {36, 4, 74},               // D
    {40, 2, 73}, {42, 2, 69}, {44, 4, 66},               // F#m
    {48, 3, 71}, {51, 1, 74}, {52, 2, 71}, {54, 2, 69},  // G
    {56, 4, 64}, {60, 4, 69},                            // A
};

Stereo Music() {
  const size_t frames = static_cast<size_t>(kBeats * kBeat * kRate + 0.5);
  Stereo dry(frames);
  const double chordSeconds = 8 * kBeat;
  for (size_t c = 0; c < kChords.size(); ++c) {
    const size_t start = static_cast<size_t>(c * chordSeconds * kRate);
    const Chord& chord = kChords[c];
    for (size_t k = 0; k < chord.notes.size(); ++k) {
      // Three slightly detuned voices per note, spread across the stereo field, make the pad
      // slowly beat and breathe instead of standing still.
      for (int v = -1; v <= 1; ++v) {
        Tone t;
        t.freq = Hz(chord.notes[k]);
        t.detune = 5.0 * v;
        t.pan = 0.5 * v + (k % 2 == 0 ? -0.1 : 0.1);
        t.gain = 0.05;
        t.attack = 2.5;
        t.hold = chordSeconds;
        t.release = 3.0;
        t.partials = {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.05}};
        AddTone(dry, start, t, true);
      }
    }
    Tone bass;
    bass.freq = Hz(chord.root);
    bass.gain = 0.16;
    bass.attack = 1.5;
    bass.hold = chordSeconds;
    bass.release = 2.5;
    bass.partials = {{1.0, 1.0}, {2.0, 0.25}};
    AddTone(dry, start, bass, true);
  }
  for (const Note& note : kMelody) {
    Tone t;
    t.freq = Hz(note.midi);
    t.gain = 0.11;
    t.pan = ((note.midi % 5) - 2) * 0.12;
    t.attack = 0.12;
    t.decay = 1.6;
    t.hold = note.length * kBeat;
    t.release = 0.8;
    t.partials = {{1.0, 1.0}, {2.0, 0.22}, {3.0, 0.06}, {4.0, 0.02}};
    AddTone(dry, static_cast<size_t>(note.beat * kBeat * kRate), t, true);
  }
  return Room(dry, 0.45, true);
}

// A short, soft tick: a high sine with a quick decay over a little body an octave below.
Stereo ButtonClick() {
  Stereo out(static_cast<size_t>(0.15 * kRate));
  Tone high;
  high.freq = 1318.5;  // E6
  high.attack = 0.002;
  high.decay = 0.022;
  high.hold = 0.10;
  high.release = 0.05;
  high.partials = {{1.0, 1.0}, {2.0, 0.15}};
  AddTone(out, 0, high, false);
  Tone body = high;
  body.freq = 659.3;
  body.gain = 0.5;
  body.decay = 0.015;
  AddTone(out, 0, body, false);
  return out;
}

// Undo: two quick soft blips stepping down (B5 then F#5), a "going back" cue.
Stereo UndoClick() {
  Stereo out(static_cast<size_t>(0.26 * kRate));
  const double freqs[] = {987.8, 740.0};
  for (int i = 0; i < 2; ++i) {
    Tone t;
    t.freq = freqs[i];
    t.gain = i == 0 ? 0.8 : 1.0;
    t.attack = 0.003;
    t.decay = 0.035;
    t.hold = 0.12;
    t.release = 0.06;
    t.partials = {{1.0, 1.0}, {2.0, 0.12}};
    AddTone(out, static_cast<size_t>(i * 0.075 * kRate), t, false);
  }
  return out;
}

// Done: a rising arpeggio of bell-like tones on D major (D5 F#5 A5 D6) that rings out.
Stereo Done() {
  Stereo out(static_cast<size_t>(1.4 * kRate));
  const int notes[] = {74, 78, 81, 86};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.freq = Hz(notes[i]);
    t.gain = 0.6;
    t.pan = -0.3 + 0.2 * i;
    t.attack = 0.004;
    t.decay = 0.35;
    t.hold = 1.4 - 0.09 * i - 0.3;
    t.release = 0.3;
    t.partials = {{1.0, 1.0}, {2.0, 0.2}, {3.0, 0.06}};
    AddTone(out, static_cast<size_t>(i * 0.09 * kRate), t, false);
  }
  return Room(out, 0.25, false);
}

// Loudness figures: the RMS of the whole sound and the highest RMS over any 100 ms window (how
// loud it sounds at its loudest moment), both in dBFS, and the sample peak.
struct Loudness {
  double rms = 0.0;
  double momentary = 0.0;
  double peak = 0.0;
};

double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

Loudness Measure(const Stereo& s) {
  Loudness l;
  const size_t n = s.Frames();
  const size_t w = kRate / 10;
  std::vector<double> energy(n);
  double total = 0.0;
  for (size_t i = 0; i < n; ++i) {
    energy[i] = 0.5 * (s.left[i] * s.left[i] + s.right[i] * s.right[i]);
    total += energy[i];
    l.peak = std::max({l.peak, std::abs(s.left[i]), std::abs(s.right[i])});
  }
  l.rms = std::sqrt(total / static_cast<double>(n));
  double window = 0.0;
  double best = 0.0;
  for (size_t i = 0; i < n; ++i) {
    window += energy[i];
    if (i >= w) window -= energy[i - w];
    best = std::max(best, window / static_cast<double>(std::min(i + 1, w)));
  }
  l.momentary = std::sqrt(best);
  return l;
}

// Fades the last seconds of an effect out to silence, so that it never ends on a step.
void FadeOut(Stereo& s, double seconds) {
  const size_t n = s.Frames();
  const size_t f = std::min(n, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < f; ++i) {
    const double g = Smooth(static_cast<double>(f - 1 - i) / static_cast<double>(f));
    s.left[n - f + i] *= g;
    s.right[n - f + i] *= g;
  }
}

// Scales the sound so that its loudest 100 ms reach momentaryDb dBFS.
void Normalise(Stereo& s, double momentaryDb) {
  const double gain = std::pow(10.0, momentaryDb / 20.0) / Measure(s).momentary;
  for (size_t i = 0; i < s.Frames(); ++i) {
    s.left[i] *= gain;
    s.right[i] *= gain;
  }
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

bool WriteWav(const std::string& path, const Stereo& s) {
  const uint32_t dataBytes = static_cast<uint32_t>(s.Frames() * 4);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 2);  // stereo
  Put32(b, kRate);
  Put32(b, kRate * 4);
  Put16(b, 4);
  Put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, dataBytes);
  for (size_t i = 0; i < s.Frames(); ++i)
    for (double v : {s.left[i], s.right[i]}) {
      const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
      Put16(b, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
    }
  // Written beside the target and renamed, so an interrupted build never leaves half a file.
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  if (std::fclose(f) != 0 || !ok) return false;
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // The effects sit well above the music: the loudest moment of the music is 12 dB below the
  // quietest effect's, so a click is heard clearly over it without the music being loud.
  struct Output {
    const char* name;
    Stereo sound;
    double momentaryDb;
  };
  std::vector<Output> outputs;
  outputs.push_back({"BackgroundMusic.wav", Music(), -26.0});
  outputs.push_back({"ButtonClick.wav", ButtonClick(), -14.0});
  outputs.push_back({"UndoClick.wav", UndoClick(), -14.0});
  outputs.push_back({"Done.wav", Done(), -13.0});
  for (Output& o : outputs) {
    if (o.sound.Frames() < static_cast<size_t>(10 * kRate)) FadeOut(o.sound, 0.04);
    Normalise(o.sound, o.momentaryDb);
    const Loudness l = Measure(o.sound);
    const std::string path = dir + "/" + o.name;
    if (!WriteWav(path, o.sound)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-20s %6.2f s  RMS %6.1f dBFS  loudest 100 ms %6.1f dBFS  peak %6.1f dBFS\n",
                o.name, static_cast<double>(o.sound.Frames()) / kRate, Db(l.rms), Db(l.momentary),
                Db(l.peak));
  }
  return 0;
}
