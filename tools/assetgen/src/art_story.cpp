// SPDX-License-Identifier: MIT
// The story's pictures: portraits in four expressions, the cut-ins and the
// staff roll (the ending stills are art_endings.cpp's).
#include "characters.h"
#include "picture_book.h"
#include "scenery.h"

namespace {

struct Cast {
  const char* file;  // as the portrait and cut-in file names spell it
  Character who;
  const char* name;  // as the story calls her
  const char* motto;
};

constexpr Cast kCast[] = {
    {"yurika", Character::Yurika, "YURIKA", "Ink and starlight, shield me!"},
    {"chill", Character::Chill, "CHILL", "Hold still, little one."},
    {"rose", Character::Rose, "ROSETTA", "Bloom for me, my roses."},
};

// The game draws a cut-in centred on x 320 of the screen, so the banner's
// columns are screen columns, and the frame hides all but x 120 to 540:
// the face, the name and the motto stay inside that window.
constexpr double kVisibleLeft = 120;
constexpr double kVisibleRight = 540;

// Opaque banner that slides across the screen: the character's colours, speed
// lines, her face on the left of the playfield, her name and motto on the
// right.
void paintCutIn(Canvas& c, const Cast& cast) {
  cairo_t* cr = c.cr;
  const Look& look = lookOf(cast.who);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.w, 0);
  const Rgb deep = darker(look.dress, 0.55), bright = mix(look.dress, look.hair, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, deep.r, deep.g, deep.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, bright.r, bright.g, bright.b);
  cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Prng prng(0xC07 + static_cast<int>(cast.who));
  for (int i = 0; i < 40; ++i) {
    const double y = prng.range(0, c.h), x = prng.range(-100, c.w), len = prng.range(60, 220);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    setColor(cr, hex(0xffffff), prng.range(0.08, 0.3));
    cairo_set_line_width(cr, prng.range(1, 3));
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_rectangle(cr, kVisibleLeft, 6, kVisibleRight - kVisibleLeft, c.h - 12);
  cairo_clip(cr);
  // The bust's head (x 102 of its design) at screen x 214.
  cairo_translate(cr, 94, -48);
  cairo_scale(cr, 1.18, 1.18);
  drawBust(cr, cast.who, Expression::Serious);
  cairo_restore(cr);
  for (double y : {3.0, c.h - 3.0}) {
    cairo_rectangle(cr, 0, y - 3, c.w, 6);
    setColor(cr, look.accent);
    cairo_fill(cr);
  }
  // Name and motto right-aligned a little inside the frame's edge.
  const double right = kVisibleRight - 14;
  const double nameSize = 46;
  const double nameWidth = displayTextWidth(cr, cast.name, nameSize, 0.08);
  drawDisplayText(cr, cast.name, right - nameWidth / 2, 66, nameSize, hex(0xffffff),
                  lighter(look.accent, 0.3), 3, 0.08);
  drawText(cr, cast.motto, right, 104, 16, hex(0xffffff), Align::Right, 2.5);
}

void figureAt(cairo_t* cr, Character who, double x, double y, double scale, double lean) {
  cairo_save(cr);
  cairo_translate(cr, x - 36 * scale, y - 36 * scale);
  cairo_scale(cr, scale, scale);
  drawFigure(cr, who, lean, 1);
  cairo_restore(cr);
}

void paintStaffRoll(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.03, 0.02, 0.1);
  cairo_pattern_add_color_stop_rgb(g, 0.7, 0.08, 0.06, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.16, 0.32);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Prng prng(0x57AF);
  for (int i = 0; i < 260; ++i) {
    glow(cr, prng.range(0, c.w), prng.range(0, c.h), prng.range(0.8, 2.4), hex(0xffffff),
         prng.range(0.3, 0.9));
  }
  const double cx = c.w / 2.0;
  logo(cr, cx, 130, 64);
  const struct {
    const char* role;
    const char* credit;
  } credits[] = {{"PROGRAM", "Quillmere team"},       {"ART", "Quillmere team"},
                 {"MUSIC", "Quillmere team"},         {"STORY", "Quillmere team"},
                 {"SOUND EFFECTS", "Quillmere team"}, {"TESTING", "Quillmere team"}};
  double y = 360;
  for (const auto& credit : credits) {
    drawText(cr, credit.role, cx, y, 20, hex(0xf2d08a), Align::Centre, 1.5);
    drawText(cr, credit.credit, cx, y + 40, 30, hex(0xffffff), Align::Centre, 2);
    y += 150;
  }
  // The cast, then the last screen the roll stops on (y 1400 to 1880).
  const double castY = 1260;
  drawText(cr, "CAST", cx, castY - 40, 20, hex(0xf2d08a), Align::Centre, 1.5);
  figureAt(cr, Character::Chill, cx - 140, castY + 40, 1.5, 0);
  figureAt(cr, Character::Yurika, cx, castY + 30, 1.7, 0);
  figureAt(cr, Character::Rose, cx + 140, castY + 40, 1.5, 0);
  for (const Cast& cast : kCast) {
    const double x = cx + (cast.who == Character::Chill  ? -140
                           : cast.who == Character::Rose ? 140
                                                         : 0);
    drawText(cr, cast.name, x, castY + 120, 18, hex(0xffffff), Align::Centre, 1.5);
  }
  glow(cr, cx, 1640, 300, hex(0x6a5ad0), 0.3);
  logo(cr, cx, 1620, 72);
  drawText(cr, "Thank you for playing!", cx, 1700, 28, hex(0xffffff), Align::Centre, 2);
}

}  // namespace

void addStoryPictures(PictureBook& book) {
  for (const Cast& cast : kCast) {
    const Character who = cast.who;
    for (int e = 0; e < 4; ++e) {
      book.add(
          std::string("graphic\\charastand\\stand_") + cast.file + "0" + std::to_string(e) + ".png",
          [who, e](Canvas& c) { drawBust(c.cr, who, static_cast<Expression>(e)); });
    }
    book.add(std::string("graphic\\cutIn\\CutIn_") + cast.file + ".png",
             [&cast](Canvas& c) { paintCutIn(c, cast); });
  }
  book.add("graphic\\sys\\staffroll.png", paintStaffRoll);
}
