// quintet-art: describes how to paint every image of the game and synthesises
// the sound clips.
//
//   quintet-art --out assets --font assets/fonts/DejaVuSans-Bold.ttf
//   quintet-art --out assets --sheets DIR
//   quintet-art --icons assets/icons --page-icons platform/web/page/icons
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/output.h"
#include "tools/art/paint.h"
#include "tools/art/sheet.h"
#include "tools/art/sound.h"

// Works in one of two ways: given a directory for icons it writes only icons, otherwise it
// collects all images, sizes them and writes the descriptions and sounds. Returns 0 on success, 1
// when loading or writing fails and 2 for a bad argument.
int main(int argc, char** argv) {
  std::string out = "assets", font, sheetsDir, iconsDir, pageIconsDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that comes last without its value fails the `i + 1 < argc` test and is reported as
    // unknown. When an option is repeated, the last value wins.
    if ((a == "--out" || a == "--font" || a == "--sheets" || a == "--icons" ||
         a == "--page-icons") &&
        i + 1 < argc) {
      (a == "--out"      ? out
       : a == "--font"   ? font
       : a == "--sheets" ? sheetsDir
       : a == "--icons"  ? iconsDir
                         : pageIconsDir) = argv[++i];
    } else if (a == "--help") {
      std::printf(
          "usage: quintet-art [--out DIR] [--font TTF] [--sheets DIR2] [--icons DIR3]\n"
          "                   [--page-icons DIR4]\n"
          "Writes DIR/art.txt, how to paint every image, and DIR/sounds/*.wav;\n"
          "with --sheets, also every image alone as DIR2/<set>-<index>.png;\n"
          "with --icons or --page-icons, only the icons: the desktop's as\n"
          "DIR3/quintet-<size>.png, the browser page's as DIR4/icon-<size>.png\n"
          "and DIR4/maskable-512.png.\n");
      return 0;
    } else {
      std::fprintf(stderr, "quintet-art: unknown argument %s (try --help)\n", a.c_str());
      return 2;
    }
  }
  std::error_code ec;
  // Filled in only after all arguments are read, because the default follows --out wherever that
  // stands: `--out build` looks for build/fonts/DejaVuSans-Bold.ttf.
  if (font.empty()) font = out + "/fonts/DejaVuSans-Bold.ttf";
  std::string error;
  // The font has to be loaded before anything draws text, and drawing starts with the writers
  // below.
  if (!art::LoadFont(font, &error)) {
    std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& dir : {iconsDir, pageIconsDir}) {
    if (dir.empty()) continue;
    std::filesystem::create_directories(dir, ec);
    // The directory's error is tested first, so a writer runs only when its directory is there.
    error = ec                ? "cannot make " + dir + ": " + ec.message()
            : dir == iconsDir ? art::WriteIcons(dir)
                              : art::WritePageIcons(dir);
    if (!error.empty()) {
      std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
      return 1;
    }
    std::printf("quintet-art: the icons written to %s\n", dir.c_str());
  }
  // Asking for icons ends the run here: --sheets has no effect then, and neither art.txt nor the
  // sounds are written.
  if (!iconsDir.empty() || !pageIconsDir.empty()) return 0;
  art::Sheets sheets;
  art::AddPieceArt(sheets);
  art::AddEffectArt(sheets);
  art::AddScreenArt(sheets);
  art::AddButtonArt(sheets);
  // Changes the sizes in place, so it has to run once, after every image is added and before any
  // is written. A cell of 96 pixels becomes 182 (96 * 1.9 = 182.4).
  art::ScaleForDensity(sheets);
  // This makes `out` itself too, where art.txt goes.
  std::filesystem::create_directories(out + "/sounds", ec);
  if (ec) {
    std::fprintf(stderr, "quintet-art: cannot make %s/sounds: %s\n", out.c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Each step runs only while `error` is empty, so the first failure stops the rest and is the one
  // reported.
  if (!sheetsDir.empty()) error = art::WriteSheets(sheets, sheetsDir);
  if (error.empty()) error = art::WriteDescriptions(sheets, out);
  if (error.empty()) error = art::WriteSounds(out + "/sounds");
  if (!error.empty()) {
    std::fprintf(stderr, "quintet-art: %s\n", error.c_str());
    return 1;
  }
  std::printf("quintet-art: %zu images and 5 sounds written to %s\n", sheets.size(), out.c_str());
  return 0;
}
