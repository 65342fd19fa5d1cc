/*
 * Shrinks a rectangle of 32-bit pixels by area averaging in two passes: Spans works out which
 * source samples an output sample covers, and ShrinkPixels applies those weights across the rows,
 * then down the columns. Between the passes colours stay multiplied by alpha, and they are divided
 * back at the end. The caller owns the surface returned.
 */
#include "platform/sdl/render/shrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// The source samples an output sample covers, and how much of each.
struct Span {
  int first = 0;
  std::vector<float> weights;  // summing to 1
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<size_t>(to));
  double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    double lo = i * step, hi = std::min<double>(from, (i + 1) * step);
    Span& s = spans[static_cast<size_t>(i)];
    s.first = static_cast<int>(lo);
    // Capped so that rounding in the step cannot reach past the last source sample.
    int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
    for (int j = s.first; j <= last; ++j)
      s.weights.push_back(
          static_cast<float>((std::min<double>(hi, j + 1) - std::max<double>(lo, j)) / step));
  }
  return spans;
}

// Alpha runs from 0 to 255, the colours from 0 to 255 * 255, being channel times alpha.
struct Premultiplied {
  float a = 0, r = 0, g = 0, b = 0;
};

}  // namespace

SDL_Surface* ShrinkPixels(SDL_Surface* source, const SDL_Rect& from, int w, int h) {
  // Never enlarges. The rectangle must be at least 1 by 1 and lie inside the source; neither is
  // checked.
  w = std::clamp(w, 1, from.w);
  h = std::clamp(h, 1, from.h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  auto sourceRow = [&](int y) {
    // The pitch counts bytes, so the row is found on a byte pointer before from.x is added in
    // pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(source->pixels) +
                                             (from.y + y) * source->pitch) +
           from.x;
  };
  auto targetRow = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
  };
  const SDL_PixelFormat* f = source->format;
  // At equal size nothing is averaged: rows are copied, or their channels reordered. Clear pixels
  // keep their colour here, while the averaging below turns them into 0.
  if (w == from.w && h == from.h) {
    for (int y = 0; y < h; ++y) {
      if (f->format == SDL_PIXELFORMAT_ARGB8888) {
        std::memcpy(targetRow(y), sourceRow(y), w * sizeof(uint32_t));
        continue;
      }
      const uint32_t* in = sourceRow(y);
      uint32_t* target = targetRow(y);
      for (int x = 0; x < w; ++x) {
        uint32_t c = in[x];
        target[x] = (c >> f->Ashift & 0xff) << 24 | (c >> f->Rshift & 0xff) << 16 |
                    (c >> f->Gshift & 0xff) << 8 | (c >> f->Bshift & 0xff);
      }
    }
    return out;
  }
  // Across first, into rows of premultiplied colour, then down.
  std::vector<Span> across = Spans(from.w, w), down = Spans(from.h, h);
  std::vector<Premultiplied> rows(static_cast<size_t>(w) * from.h);
  for (int y = 0; y < from.h; ++y) {
    const uint32_t* in = sourceRow(y);
    Premultiplied* row = &rows[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      const Span& s = across[static_cast<size_t>(x)];
      const uint32_t* p = in + s.first;
      Premultiplied sum;
      for (float weight : s.weights) {
        uint32_t c = *p++;
        // An opaque red pixel averaged evenly with a clear one gives alpha 127.5 and red 127.5 *
        // 255; the final division restores red to 255.
        float a = static_cast<float>(c >> f->Ashift & 0xff) * weight;
        sum.a += a;
        sum.r += a * static_cast<float>(c >> f->Rshift & 0xff);
        sum.g += a * static_cast<float>(c >> f->Gshift & 0xff);
        sum.b += a * static_cast<float>(c >> f->Bshift & 0xff);
      }
      row[x] = sum;
    }
  }
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  std::vector<Premultiplied> sums(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    const Span& s = down[static_cast<size_t>(y)];
    std::fill(sums.begin(), sums.end(), Premultiplied{});
    for (size_t k = 0; k < s.weights.size(); ++k) {
      const Premultiplied* row = &rows[(s.first + k) * static_cast<size_t>(w)];
      float weight = s.weights[k];
      for (int x = 0; x < w; ++x) {
        sums[x].a += row[x].a * weight;
        sums[x].r += row[x].r * weight;
        sums[x].g += row[x].g * weight;
        sums[x].b += row[x].b * weight;
      }
    }
    uint32_t* target = targetRow(y);
    for (int x = 0; x < w; ++x) {
      const Premultiplied& sum = sums[x];
      // Zero alpha has no colour to recover, and dividing by it must be avoided.
      target[x] = sum.a <= 0 ? 0
                             : byte(sum.a) << 24 | byte(sum.r / sum.a) << 16 |
                                   byte(sum.g / sum.a) << 8 | byte(sum.b / sum.a);
    }
  }
  return out;
}

}  // namespace eng
