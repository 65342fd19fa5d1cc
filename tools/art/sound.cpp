/*
 * Synthesises short sound effects and saves them as WAV files. Each clip starts as a silent
 * buffer, into which tones and noise are added on top of one another; the result is then faded,
 * dithered, reduced to 8 bits and written. The sample rate is a global that both synthesis and the
 * file header read, so it has to be set before a clip is made and left alone until it is written.
 */
#include "tools/art/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace art {
namespace {

// The rate of the clip being made; the low clips need fewer samples.
int gRate = 22050;

using Samples = std::vector<float>;

Samples Silence(double seconds) {
  return Samples(static_cast<size_t>(seconds * gRate), 0.0f);
}

// A tone whose pitch glides from f0 to f1, with a quick attack and an
// exponential decay; `bright` adds the second and third harmonics.
void Tone(Samples& out, double start, double length, double f0, double f1, double gain,
          double decay, double bright = 0) {
  size_t first = static_cast<size_t>(start * gRate);
  size_t n = static_cast<size_t>(length * gRate);
  double phase = 0;
  // Samples past the end of the buffer are dropped, so a tone never lengthens its clip.
  for (size_t i = 0; i < n && first + i < out.size(); ++i) {
    double t = double(i) / gRate, k = t / length;
    // The pitch moves by equal ratios, as the ear hears it: from 320 to 140 the midpoint is about
    // 212, not 230. Both frequencies must be above zero.
    double f = f0 * std::pow(f1 / f0, k);
    // Summing the phase step by step keeps the wave continuous while the frequency changes.
    phase += 2 * M_PI * f / gRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
    double v = std::sin(phase) + bright * (0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase));
    // The harmonics add at most 0.75 * bright, so this division keeps the peak within `gain`.
    out[first + i] += static_cast<float>(gain * env * v / (1 + bright * 0.75));
  }
}

// Low-passed noise with a decay, for the blast.
void Rumble(Samples& out, double start, double length, double gain, double decay, double cutoff) {
  size_t first = static_cast<size_t>(start * gRate);
  size_t n = static_cast<size_t>(length * gRate);
  // A fixed seed gives the same noise on each run.
  uint32_t seed = 12345;
  // The share of the gap to the new sample that the filter closes per step: a cutoff of 900 at
  // rate 11025 gives about 0.4. A lower cutoff gives a smaller share and a duller sound.
  double lp = 0, a = 1 - std::exp(-2 * M_PI * cutoff / gRate);
  for (size_t i = 0; i < n && first + i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    double white = (seed >> 8) / double(1 << 24) * 2 - 1;
    lp += a * (white - lp);
    double t = double(i) / gRate;
    double env = std::min(1.0, t / 0.003) * std::exp(-t * decay);
    out[first + i] += static_cast<float>(gain * env * lp * 3);
  }
}

// Fades the last milliseconds out so that no clip ends in a click.
void FadeTail(Samples& s) {
  // A hundredth of a second, or the whole clip if it is shorter. The very last sample is
  // multiplied by zero.
  size_t n = std::min<size_t>(s.size(), gRate / 100);
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

std::string WriteWav(const std::string& path, Samples s) {
  FadeTail(s);
  // 8-bit unsigned mono keeps the clips tiny; a little dither hides the steps.
  std::vector<uint8_t> data(s.size());
  uint32_t seed = 99;
  for (size_t i = 0; i < s.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Noise one 8-bit step wide in total, half a step either way.
    double d = ((seed >> 8) / double(1 << 24) - 0.5) / 127.0;
    double v = std::clamp(double(s[i]) + d, -1.0, 1.0);
    // Silence is 128, and the clamp above keeps the result within 1 to 255.
    data[i] = static_cast<uint8_t>(std::lround(128 + v * 127));
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t size = static_cast<uint32_t>(data.size());
  f.write("RIFF", 4);
  // The bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header, then
  // the samples.
  u32(36 + size);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(gRate));
  u32(static_cast<uint32_t>(gRate));  // bytes per second
  u16(1);                             // bytes per frame
  u16(8);                             // bits
  f.write("data", 4);
  u32(size);
  f.write(reinterpret_cast<const char*>(data.data()), size);
  return f ? "" : "cannot write " + path;
}

Samples Drop() {
  Samples s = Silence(0.12);
  Tone(s, 0, 0.12, 320, 140, 0.75, 38, 0.3);
  Rumble(s, 0, 0.03, 0.25, 120, 3000);
  return s;
}

Samples Merge() {
  Samples s = Silence(0.34);
  Tone(s, 0, 0.16, 660, 680, 0.45, 18, 0.6);
  Tone(s, 0.08, 0.26, 990, 1010, 0.45, 14, 0.6);
  return s;
}

Samples GameOver() {
  Samples s = Silence(0.78);
  const double notes[3] = {523.25, 415.3, 311.1};
  for (int i = 0; i < 3; ++i)
    Tone(s, i * 0.18, i == 2 ? 0.42 : 0.2, notes[i], notes[i] * (i == 2 ? 0.94 : 1), 0.5,
         i == 2 ? 6 : 10, 0.8);
  return s;
}

Samples Explosion() {
  Samples s = Silence(0.55);
  Rumble(s, 0, 0.55, 0.9, 7, 900);
  Tone(s, 0, 0.4, 110, 40, 0.7, 9);
  return s;
}

Samples Click() {
  Samples s = Silence(0.045);
  Tone(s, 0, 0.045, 1500, 1100, 0.5, 90, 0.2);
  return s;
}

}  // namespace

std::string WriteSounds(const std::string& dir) {
  struct Clip {
    const char* name;
    int rate;
    Samples (*make)();
  };
  const Clip clips[] = {{"drop", 22050, Drop},
                        {"merge", 22050, Merge},
                        {"gameover", 11025, GameOver},
                        {"explosion", 11025, Explosion},
                        {"click", 22050, Click}};
  for (const Clip& c : clips) {
    // Must come before make(), which turns seconds into samples at this rate. The first clip that
    // fails ends the loop, and later ones are not written.
    gRate = c.rate;
    if (std::string e = WriteWav(dir + "/" + c.name + ".wav", c.make()); !e.empty()) return e;
  }
  return "";
}

}  // namespace art
