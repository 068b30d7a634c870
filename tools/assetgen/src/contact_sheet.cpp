// SPDX-License-Identifier: MIT
#include "contact_sheet.h"

#include <cairo.h>

#include <cmath>
#include <iostream>
#include <map>

#include "picture_file.h"

namespace {

// Six columns of 210 × 200 cells; 36 pictures per sheet fill exactly six rows.
constexpr int kColumns = 6;
constexpr int kCellW = 210;
constexpr int kCellH = 200;
constexpr int kPerSheet = 36;

// Sheets gather a family: "graphic\\bullets\\..." all go on the bullets sheets.
std::string familyOf(const std::string& path) {
  // Keeps the path up to its second backslash: "graphic\\bullets\\my\\bullet.png" gives
  // "graphic\\bullets", "graphic\\x.png" gives "graphic", and a path with no backslash goes to
  // "(game folder)".
  const auto first = path.find('\\');
  if (first == std::string::npos) return "(game folder)";
  const auto second = path.find('\\', first + 1);
  return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

std::string fileOf(const std::string& path) {
  const auto slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  // 8-pixel tiles; std::min trims the last column and row to the exact size, so a width of 20
  // gives tiles 8, 8 and 4 wide.
  for (int row = 0; row * 8 < h; ++row) {
    for (int col = 0; col * 8 < w; ++col) {
      const bool light = (row + col) % 2 == 0;
      cairo_set_source_rgb(cr, light ? 0.32 : 0.24, light ? 0.32 : 0.24, light ? 0.36 : 0.28);
      cairo_rectangle(cr, x + col * 8, y + row * 8, std::min(8.0, w - col * 8),
                      std::min(8.0, h - row * 8));
      cairo_fill(cr);
    }
  }
}

// Small pictures are blown up by whole factors without smoothing, so single
// pixels can be judged; big ones are shrunk to fit.
void placeThumbnail(cairo_t* cr, cairo_surface_t* picture, double x, double y, double w, double h) {
  const int pw = cairo_image_surface_get_width(picture);
  const int ph = cairo_image_surface_get_height(picture);
  // A 32 × 32 picture in a 200 × 156 box gives min(6.25, 4.875) = 4.875, floored to 4 and capped
  // at 4; a 400 × 300 picture gives 0.5 and is shrunk with smoothing. A scale between 1 and 2
  // floors to 1, so the picture stays unscaled.
  double scale = std::min(w / pw, h / ph);
  const bool enlarge = scale >= 1;
  if (enlarge) scale = std::min(4.0, std::floor(scale));
  // Centres the scaled picture in the box; the checkerboard covers only the picture's own area.
  const double dx = x + (w - pw * scale) / 2, dy = y + (h - ph * scale) / 2;
  checkerboard(cr, dx, dy, pw * scale, ph * scale);
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           enlarge ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool writeSheet(const std::string& file, const std::string& title,
                const std::vector<const ManifestEntry*>& entries,
                std::map<std::string, cairo_surface_t*>& rendered) {
  // Rounds up: 7 entries need 2 rows; the 30-pixel band at the top holds the title.
  const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW, 30 + rows * kCellH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_paint(cr);
  drawText(cr, title, 8, 21, 16, hex(0xffffff));
  for (size_t i = 0; i < entries.size(); ++i) {
    const double x = (i % kColumns) * kCellW, y = 30 + (i / kColumns) * kCellH;
    // The thumbnail box is inset 5 and 4 pixels, leaving 40 pixels under it for the name and size
    // lines; std::map::at throws if a path was not rendered.
    placeThumbnail(cr, rendered.at(entries[i]->path), x + 5, y + 4, kCellW - 10, kCellH - 40);
    drawText(cr, fileOf(entries[i]->path), x + 6, y + kCellH - 22, 11, hex(0xe0e0e0));
    drawText(cr, std::to_string(entries[i]->width) + " x " + std::to_string(entries[i]->height),
             x + 6, y + kCellH - 8, 11, hex(0x9090a0));
  }
  cairo_destroy(cr);
  // The sheet is freed whether or not writing succeeded.
  const bool ok = writePicture(sheet, file);
  cairo_surface_destroy(sheet);
  return ok;
}

// Cuts cell n out of a sprite-font sheet and draws it: the game's own text.
void spriteText(cairo_t* cr, cairo_surface_t* font, int cellW, int cellH, double x, double y,
                const std::string& text) {
  for (char ch : text) {
    // Casting through signed char turns bytes of 128 and above negative, so they fail the range
    // check below and fall to code 45.
    int code = static_cast<signed char>(ch);
    // Codes 35 to 47 move down two cells, so '#' (35) reads cell 33 − 32 = 1.
    if (code >= 35 && code <= 47) code -= 2;
    if (code < 32 || code > 127) code = 45;
    const int cell = code - 32;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cellW, cellH);
    cairo_clip(cr);
    // 16 cells per row in the font sheet: code 49 is cell 17, read from column 1, row 1; the clip
    // lets only that one cell show.
    cairo_set_source_surface(cr, font, x - (cell % 16) * cellW, y - (cell / 16) * cellH);
    cairo_paint(cr);
    cairo_restore(cr);
    x += cellW;
  }
}

void blit(cairo_t* cr, cairo_surface_t* picture, double x, double y, double alpha = 1.0) {
  cairo_set_source_surface(cr, picture, x, y);
  cairo_paint_with_alpha(cr, alpha);
}

void blitCentred(cairo_t* cr, cairo_surface_t* picture, double x, double y) {
  // The corner is truncated to whole numbers so the picture is not resampled between pixels.
  blit(cr, picture, std::trunc(x - cairo_image_surface_get_width(picture) / 2),
       std::trunc(y - cairo_image_surface_get_height(picture) / 2));
}

// Whole screens put together the way the game draws them, to check that the
// pictures meet where they should.
bool writeMockups(const std::string& folder, std::map<std::string, cairo_surface_t*>& p) {
  // Picture paths are written relative to "graphic\\"; std::map::at throws if a picture is not in
  // the map.
  auto g = [&](const std::string& path) { return p.at("graphic\\" + path); };
  bool ok = true;
  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = nullptr;
  // Every mockup is a fresh 640 × 480 black surface; end writes and frees it.
  auto begin = [&] {
    sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  };
  auto end = [&](const char* name) {
    cairo_destroy(cr);
    // Once a write fails, ok stays false and later mockups are not written, though their surfaces
    // are still freed.
    ok = ok && writePicture(sheet, folder + "/" + name);
    cairo_surface_destroy(sheet);
  };
  cairo_surface_t* small = g("sprite\\char_08x15.png");

  // 1. Play in the aisle, darkness on, a few enemies and bullets.
  begin();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // Two copies of the background 600 apart vertically, the second starting at y −350.
  blit(cr, g("bkg\\1_1\\bg0101_aisle_re.png"), 120, 250);
  blit(cr, g("bkg\\1_1\\bg0101_aisle_re.png"), 120, 250 - 600);
  const char* mobs[] = {"mob4_stfbear_brown", "mob2_bat_large", "Toybox_red",  "mob3_robot_blue",
                        "mob5_fungi_red",     "mob1_green",     "mob7_teapot", "mob6_coffeecup"};
  for (int i = 0; i < 8; ++i) {
    blitCentred(cr, g(std::string("mob\\") + mobs[i] + ".png"), 160 + i * 50, 80 + (i % 3) * 40);
  }
  blitCentred(cr, g("bomb_l\\bomb_l__3.png"), 420, 200);
  for (int i = 0; i < 5; ++i) blitCentred(cr, g("bullets\\my\\bullet.png"), 300 + i * 10, 300);
  // Popups belong to the effects, so the darkness comes over them: the
  // mid-boss's extra life where the game writes it, a kill's points.
  spriteText(cr, small, 8, 15, 240, 100, "Extended!!");
  spriteText(cr, small, 8, 15, 400, 140, "12800");
  blitCentred(cr, g("chara_dot\\yurika\\yurikastay01.png"), 320, 380);
  blitCentred(cr, g("my_hantei\\0001.png"), 320, 380);
  const char* colours[] = {"red", "yellow", "green", "lightblue", "blue", "purple", "gray"};
  for (int i = 0; i < 7; ++i) {
    blitCentred(cr, g(std::string("bullets\\enemy\\mini\\") + colours[i] + ".png"), 200 + i * 28,
                250);
    blitCentred(cr, g(std::string("bullets\\enemy\\nano\\") + colours[i] + ".png"), 200 + i * 28,
                280);
  }
  blitCentred(cr, g("bullets\\enemy\\knife\\knife_00.png"), 420, 300);
  blitCentred(cr, g("bullets\\enemy\\star\\star_00.png"), 450, 300);
  blitCentred(cr, g("bullets\\enemy\\heart\\heart_pink_00.png"), 480, 300);
  // Drawn after the popups and the player at 178/255 (about 0.70) opacity; the offset puts the
  // picture's point (400, 600) on the player at (320, 380).
  blit(cr, g("chara_dot\\yurika\\mymy02.png"), 320 - 400, 380 - 600, 178 / 255.0);
  blit(cr, g("sys\\sys_frame.png"), 0, 0);
  spriteText(cr, small, 8, 15, 542, 150, "0012345670");
  spriteText(cr, small, 8, 15, 542, 204, "0000123450");
  blit(cr, g("sys\\figure\\x.png"), 543, 387);
  spriteText(cr, small, 8, 15, 551, 387, "12");
  for (int i = 0; i < 3; ++i) blit(cr, g("sys\\life.png"), 544 + 20 * i, 268);
  cairo_save(cr);
  // The clip shows 80% of the gauge's 74-pixel width, 59.2 pixels.
  cairo_rectangle(cr, 543, 320, 74 * 0.8, 16);
  cairo_clip(cr);
  blit(cr, g("sys\\gauge_y.png"), 543, 320);
  cairo_restore(cr);
  end("00_play_aisle.png");

  // 2. The second half: room, boss among her bullets, laser.
  begin();
  blit(cr, g("bkg\\1_1\\bg0201_room.png"), 120, 0);
  blitCentred(cr, g("chara_dot\\rose\\rose_dot03.png"), 320, 100);
  cairo_surface_t* laser = g("bullets\\my\\laser_n\\laser_n_00.png");
  for (int i = 0; i < 6; ++i) {
    // Six laser segments stacked upward from the player, 32 apart.
    blitCentred(cr, laser, 320, 400 - 16 - i * 32);
  }
  blitCentred(cr, g("chara_dot\\yurika\\aura_1.png"), 320, 400);
  blitCentred(cr, g("sys\\circleGauge.png"), 320, 400);
  blitCentred(cr, g("chara_dot\\yurika\\yurikaright01.png"), 320, 400);
  blitCentred(cr, g("my_hantei\\0002.png"), 320, 400);
  for (int i = 0; i < 5; ++i) {
    blitCentred(cr, g(numbered("bullets\\enemy\\rose\\rose_red_", i, 2, ".png")), 170 + i * 60,
                200);
    blitCentred(cr, g(numbered("bullets\\enemy\\rose\\rose_blue_", i, 2, ".png")), 170 + i * 60,
                250);
  }
  // Her own bullets leaving her: drawn over her, as the game does.
  for (int i = 0; i < 12; ++i) {
    // Twelve bullets on a circle of radius 24 round the boss at (320, 100), cycling through the
    // seven colours.
    const double a = 2 * M_PI * i / 12;
    blitCentred(cr, g(std::string("bullets\\enemy\\mini\\") + colours[i % 7] + ".png"),
                320 + 24 * std::cos(a), 100 + 24 * std::sin(a));
  }
  blit(cr, g("sys\\sys_frame.png"), 0, 0);
  end("00_play_room.png");

  // 3. The cut-ins where the game draws them: each boss draws hers at y 100
  // with herself, so the player, bullets and the frame come over it;
  // Yurika draws hers at y 200 with herself. In the first half the
  // darkness comes over both.
  begin();
  blit(cr, g("bkg\\1_1\\bg0201_room.png"), 120, 0);
  blitCentred(cr, g("chara_dot\\rose\\rose_dot03.png"), 320, 100);
  blitCentred(cr, g("cutIn\\CutIn_rose.png"), 320, 100);
  blitCentred(cr, g("chara_dot\\yurika\\yurikastay01.png"), 320, 400);
  for (int i = 0; i < 5; ++i) {
    blitCentred(cr, g(numbered("bullets\\enemy\\rose\\rose_red_", i, 2, ".png")), 170 + i * 60,
                120);
  }
  blit(cr, g("sys\\sys_frame.png"), 0, 0);
  end("00_cut_in_rose.png");

  begin();
  blit(cr, g("bkg\\1_1\\bg0101_aisle_re.png"), 120, 0);
  blitCentred(cr, g("mid\\mid_dot_00.png"), 320, 100);
  blitCentred(cr, g("cutIn\\CutIn_chill.png"), 320, 100);
  blitCentred(cr, g("chara_dot\\yurika\\yurikastay01.png"), 320, 330);
  blitCentred(cr, g("cutIn\\CutIn_yurika.png"), 320, 200);
  blit(cr, g("chara_dot\\yurika\\mymy02.png"), 320 - 400, 330 - 600, 178 / 255.0);
  blit(cr, g("sys\\sys_frame.png"), 0, 0);
  end("00_cut_ins_first_half.png");

  // 4. The title.
  begin();
  blit(cr, g("sys\\pict_title.png"), 0, 0);
  blit(cr, g("sys\\title.png"), 0, 0);
  blit(cr, g("sys\\choice.png"), 440, 351);
  cairo_rectangle(cr, 15, 295, 162, 170);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  for (int k = 0; k < 10; ++k) spriteText(cr, small, 8, 15, 20, 300 + 16 * k, "NAME 0001234560");
  drawText(cr, "Ver 2.00", 550, 454, 14, hex(0xffffff));
  end("00_title.png");

  // 5. A dialogue over the playfield.
  begin();
  blit(cr, g("bkg\\1_1\\bg0101_aisle_re.png"), 120, 0);
  blit(cr, g("sys\\sys_frame.png"), 0, 0);
  blit(cr, g("charastand\\stand_chill00.png"), 82, 171, 0.5);
  blit(cr, g("charastand\\stand_yurika01.png"), 336, 171);
  cairo_save(cr);
  // Mirrored: the window's left edge lands at x 510 and the picture extends leftward from there.
  cairo_translate(cr, 130 + 380, 350);
  cairo_scale(cr, -1, 1);
  blit(cr, g("sys\\msgwin.png"), 0, 0);
  cairo_restore(cr);
  drawText(cr, "ユリカ", 396, 371, 16, hex(0xffffff));
  drawText(cr, "ねえ、チル。今夜のおもちゃ箱、", 140, 402, 16, hex(0xffffff));
  drawText(cr, "なんだか様子がへんじゃない?", 140, 417, 16, hex(0xffffff));
  end("00_dialogue.png");
  return ok;
}

}  // namespace

// Renders every manifest picture once, keyed by path, for the mockups and the sheets to share;
// painters().at throws if a path has no painter.
bool writeContactSheets(const PictureBook& book, const std::vector<ManifestEntry>& images,
                        const std::string& folder) {
  std::map<std::string, cairo_surface_t*> rendered;
  std::map<std::string, std::vector<const ManifestEntry*>> byFolder;
  for (const ManifestEntry& image : images) {
    rendered[image.path] = renderPicture(book.painters().at(image.path), image.width, image.height);
    // std::map orders families by name, so the sheets come out in that order.
    byFolder[familyOf(image.path)].push_back(&image);
  }
  // The mockups come first; if any fails, the loop condition below writes no sheets.
  bool ok = writeMockups(folder, rendered);
  // Numbering runs across families: a family of 40 fills 01 (36) and 02 (4), and the next family
  // starts at 03.
  int sheetNumber = 1;
  for (const auto& [name, entries] : byFolder) {
    for (size_t first = 0; first < entries.size() && ok; first += kPerSheet) {
      const std::vector<const ManifestEntry*> page(
          entries.begin() + first, entries.begin() + std::min(entries.size(), first + kPerSheet));
      char file[32];
      // Sheet names run "/01.png", "/02.png" and so on, appended to `folder`.
      std::snprintf(file, sizeof file, "/%02d.png", sheetNumber++);
      ok = writeSheet(folder + file, name, page, rendered);
    }
  }
  // Every rendered surface is freed, whether or not the writes succeeded.
  for (auto& [path, surface] : rendered) cairo_surface_destroy(surface);
  if (ok) std::cout << "contact sheets written to " << folder << "\n";
  return ok;
}
