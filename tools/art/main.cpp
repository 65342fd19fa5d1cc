// quintet-art: draws every image of the game into one atlas and synthesises the
// sound clips.
//
//   quintet-art --out assets --font assets/fonts/DejaVuSans-Bold.ttf
//   quintet-art --icons assets/icons
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/atlas.h"
#include "tools/art/paint.h"
#include "tools/art/sheet.h"
#include "tools/art/sound.h"

int main(int argc, char** argv) {
  std::string out = "assets", font, sheetsDir, iconsDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--out" || a == "--font" || a == "--sheets" || a == "--icons") && i + 1 < argc) {
      (a == "--out"      ? out
       : a == "--font"   ? font
       : a == "--sheets" ? sheetsDir
                         : iconsDir) = argv[++i];
    } else if (a == "--help") {
      std::printf(
          "usage: quintet-art [--out DIR] [--font TTF] [--sheets DIR2] [--icons DIR3]\n"
          "Writes DIR/atlas.png, DIR/atlas.txt and DIR/sounds/*.wav;\n"
          "with --sheets, also every image alone as DIR2/<set>-<index>.png;\n"
          "with --icons, only the desktop icons, as DIR3/quintet-<size>.png.\n");
      return 0;
    } else {
      std::fprintf(stderr, "quintet-art: unknown argument %s (try --help)\n", a.c_str());
      return 2;
    }
  }
  if (font.empty()) font = out + "/fonts/DejaVuSans-Bold.ttf";
  std::string error;
  if (!art::LoadFont(font, &error)) {
    std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
    return 1;
  }
  art::Sheets sheets;
  art::AddPieceArt(sheets);
  art::AddEffectArt(sheets);
  art::AddScreenArt(sheets);
  art::AddButtonArt(sheets);
  art::ScaleForDensity(sheets);
  std::error_code ec;
  if (!iconsDir.empty()) {
    std::filesystem::create_directories(iconsDir, ec);
    error =
        ec ? "cannot make " + iconsDir + ": " + ec.message() : art::WriteIcons(sheets, iconsDir);
    if (!error.empty()) {
      std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
      return 1;
    }
    std::printf("quintet-art: the icons written to %s\n", iconsDir.c_str());
    return 0;
  }
  std::filesystem::create_directories(out + "/sounds", ec);
  if (ec) {
    std::fprintf(stderr, "quintet-art: cannot make %s/sounds: %s\n", out.c_str(),
                 ec.message().c_str());
    return 1;
  }
  if (!sheetsDir.empty()) error = art::WriteSheets(sheets, sheetsDir);
  if (error.empty()) error = art::WriteAtlas(sheets, out, 4096);
  if (error.empty()) error = art::WriteSounds(out + "/sounds");
  if (!error.empty()) {
    std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
    return 1;
  }
  std::printf("quintet-art: %zu images and 5 sounds written to %s\n", sheets.size(), out.c_str());
  return 0;
}
