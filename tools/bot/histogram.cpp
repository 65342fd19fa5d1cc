/*
 * Sorts the scores into 40 equal bins and lays them out as a bar chart in a draw list, which the
 * renderer then turns into a PNG. Solid rectangles and lines of text are appended to the list in
 * pixels, with y growing upward from the bottom edge. The renderer's own result string goes back
 * to the caller as it is.
 */
#include "tools/bot/histogram.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "platform/sdl/render/shot.h"
#include "scene/art.h"

namespace quintet::bot {
namespace {

constexpr int kW = 1200, kH = 700, kBins = 40;
constexpr float kLeft = 110, kRight = 40, kBottom = 90, kTop = 80;

void Text(eng::DrawList& list, const std::string& text, float x, float y, float size,
          eng::TextAlign align = eng::TextAlign::Center) {
  eng::DrawItem d;
  d.kind = eng::DrawItem::Kind::Text;
  d.text = text;
  d.x = x;
  d.y = y;
  d.height = size;
  d.align = align;
  d.color = {1, 1, 1, 1};
  list.items.push_back(d);
}

// Takes two opposite corners, while a draw item wants its centre and size.
void Bar(eng::DrawList& list, float x0, float y0, float x1, float y1, eng::Color c) {
  eng::DrawItem d;
  d.image = {art::kAd, art::kAdSolid};
  d.x = (x0 + x1) / 2;
  d.y = (y0 + y1) / 2;
  d.width = x1 - x0;
  d.height = y1 - y0;
  d.color = c;
  list.items.push_back(d);
}

}  // namespace

std::string WriteHistogram(const std::vector<int>& sorted, const std::string& path) {
  eng::DrawList list;
  list.screenWidth = kW;
  list.screenHeight = kH;
  list.background = {27 / 256.0f, 25 / 256.0f, 28 / 256.0f, 1};
  if (sorted.empty()) return "no scores to draw";
  // The range is at least one point wide, so equal scores still give an axis with two different
  // ends.
  int lo = sorted.front(), hi = std::max(sorted.back(), lo + 1);
  // The + 1 keeps the highest score inside the last bin: for 100 to 499 the width is 10, and 499
  // lands at 39.9, in bin 39. The min below guards against rounding.
  double width = (hi - lo + 1) / static_cast<double>(kBins);
  std::vector<int> bins(kBins, 0);
  for (int s : sorted) ++bins[std::min(kBins - 1, static_cast<int>((s - lo) / width))];
  // At least 1, since there is a score, so the bar heights can be divided by it.
  int most = *std::max_element(bins.begin(), bins.end());
  float plotW = kW - kLeft - kRight, plotH = kH - kBottom - kTop;
  Bar(list, kLeft, kBottom - 3, kW - kRight, kBottom, {0.6f, 0.6f, 0.65f, 1});
  for (int i = 0; i < kBins; ++i) {
    // Each bin has 1050 / 40 = 26.25 pixels, the last 3 of them left as a gap.
    float x0 = kLeft + plotW * i / kBins, x1 = kLeft + plotW * (i + 1) / kBins - 3;
    float h = plotH * bins[static_cast<size_t>(i)] / static_cast<float>(most);
    if (h > 0) Bar(list, x0, kBottom, x1, kBottom + h, {0.98f, 0.62f, 0.25f, 1});
  }
  Text(list, "Scores of " + std::to_string(sorted.size()) + " games", kW / 2.0f, kH - 40, 34);
  for (int k = 0; k <= 4; ++k) {
    int score = lo + static_cast<int>(std::lround((hi - lo) * k / 4.0));
    Text(list, std::to_string(score), kLeft + plotW * k / 4, kBottom - 35, 26);
  }
  Text(list, std::to_string(most), kLeft - 15, kBottom + plotH, 26, eng::TextAlign::Right);
  Text(list, "0", kLeft - 15, kBottom, 26, eng::TextAlign::Right);
  Text(list, "games", kLeft - 15, kBottom + plotH / 2, 24, eng::TextAlign::Right);
  return eng::RenderShotPng(list, "", path);
}

}  // namespace quintet::bot
