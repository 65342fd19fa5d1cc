// The names of the images and sounds that the scene uses: the contract between
// the scene and the art made by tools/. An image is {set, index}.
#pragma once

#include <string_view>

namespace quintet::art {

// World-space sets, drawn at the sizes the scene gives (a cell is kCellPitch units wide).
inline constexpr const char* kCell = "cell";        // 12: none, temp, 1..6, top-level frames 0..3
inline constexpr const char* kTile = "tile";        // 8: piece tile for 1..6, 7, bomb
inline constexpr const char* kNumeral = "numeral";  // 8: numeral for 1..6, 7, bomb
inline constexpr const char* kChip = "chip";        // 7: merge chip for 1..7
inline constexpr const char* kCrossFade = "crossfade";      // 35: five frames per value 1..7
inline constexpr const char* kCleared = "cleared";          // 7: cleared-cell effect for 1..7
inline constexpr const char* kFlyAway = "flyaway";          // 8: fly-away numeral for 1..6, 7, bomb
inline constexpr const char* kBlast = "blast";              // 20: explosion frames
inline constexpr const char* kRing = "ring";                // 3: blue, green, yellow
inline constexpr const char* kBlastMark = "blastmark";      // 1: the mark under an explosion
inline constexpr const char* kBoard = "board";              // 1: the board's frame
inline constexpr const char* kRotateGuide = "rotateguide";  // 1

// Canvas images (screen pixels).
inline constexpr const char* kLogo = "logo";            // 1
inline constexpr const char* kTitle = "title";          // 1
inline constexpr const char* kBackground256 = "bg256";  // 1
inline constexpr const char* kPanel = "panel";    // 4: pause dialog, shop dialog, game-over card,
                                                  // the first game's guide
inline constexpr const char* kHint = "hint";      // 2: not enough diamonds, no video
inline constexpr const char* kIcon = "icon";      // 2: diamond, best score
inline constexpr const char* kButton = "button";  // see the indices below
inline constexpr const char* kPriceTag = "pricetag";  // 1

// Front-end images, not used by the scene: what the simulated ads look like.
inline constexpr const char* kAd = "ad";   // 2: see the indices below
enum AdImage { kAdBanner = 0, kAdSolid };  // the banner strip; a white square to tint

// Indices in kButton.
enum ButtonImage {
  kPlay = 0,
  kHome,
  kReplay,
  kPause,
  kMonitor,
  kSoundOn,
  kSoundOff,
  kRank,
  kShop,
  kStore,
  kVideo,
  kDelete,
  kBomb,
  kClose,
  kDiamondBg,
  kResume,
  kSettings,
  kGuideSkip,  // the guide's faces without words: the scene sets its labels over them
  kGuideNext,
  kHowToPlay,
  kButtonImageCount
};

// The plain surfaces that the light look draws from light copies, which each
// front end paints from the art's description with its colours mapped
// (engine/light_look.h), and the pale marks drawn over them, whose copies are
// inked; art.txt lists them as lines 'light SET INDEX' and 'light SET INDEX ink'.
struct LightImage {
  const char* set;
  int index;
  bool ink = false;
};
inline constexpr LightImage kLightImages[] = {{kBoard, 0},
                                              {kPanel, 0},
                                              {kPanel, 1},
                                              {kPanel, 2},
                                              {kPanel, 3},
                                              {kBackground256, 0},
                                              {kPriceTag, 0},
                                              {kCell, 0},
                                              {kButton, kDiamondBg},
                                              {kButton, kHowToPlay},
                                              {kRotateGuide, 0, true}};

constexpr bool HasLightCopy(const char* set, int index) {
  for (const LightImage& light : kLightImages)
    if (std::string_view(light.set) == set && light.index == index) return true;
  return false;
}

// Sound clips, by the index the sound player knows them by.
inline constexpr const char* kClipNames[5] = {"drop", "merge", "gameover", "explosion", "click"};

}  // namespace quintet::art
