// Full screens: loading, the title backdrop and its overlay, the game-over
// backdrop and banner, the leftover title-screen pieces, and the icon.
#include <cmath>

#include "characters.h"
#include "picture_book.h"
#include "scenery.h"

namespace {

// Title menu: the marker is drawn at x 440, y 279 + 72 * item; each label is
// right-aligned just left of it, on the marker's middle line.
constexpr double kMarkerX = 440;
constexpr double kMarkerY[3] = {279, 351, 423};
constexpr double kMarkerHalf = 16;
const char* const kMenuLabels[3] = {"START", "OPTION", "QUIT"};

// The toy room at night: a tall window, shelves of toys, a lamp's glow.
void toyRoomAtNight(cairo_t* cr, double w, double h, double lamp) {
  wallpaper(cr, 0, 0, w, h);
  nightWindow(cr, w * 0.08, h * 0.06, w * 0.34, h * 0.52, 0x7171E);
  glow(cr, w * 0.86, h * 0.2, w * 0.45, hex(0xffb060), 0.35 * lamp);
  // Floor.
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, h * 0.72, 0, h);
  cairo_pattern_add_color_stop_rgb(floor, 0, 0.2, 0.12, 0.09);
  cairo_pattern_add_color_stop_rgb(floor, 1, 0.08, 0.05, 0.05);
  cairo_set_source(cr, floor);
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // A shelf of toys high on the right wall, clear of the menu.
  const double s = h / 480;
  const double shelfLeft = w * 0.75, shelf = h * 0.56;
  cairo_rectangle(cr, shelfLeft, shelf, w - shelfLeft, 9 * s);
  setColor(cr, hex(0x6a4430));
  cairo_fill(cr);
  const double bearX = shelfLeft + 28 * s;
  ellipsePath(cr, bearX, shelf - 22 * s, 18 * s, 20 * s);
  shadedShape(cr, hex(0xa86a3e), bearX, shelf - 22 * s, 20 * s, 2);
  for (double side : {-1.0, 1.0}) {
    circlePath(cr, bearX + side * 14 * s, shelf - 40 * s, 7 * s);
    shadedShape(cr, hex(0xa86a3e), bearX + side * 14 * s, shelf - 40 * s, 7 * s, 2);
  }
  for (double side : {-1.0, 1.0})
    fillCircle(cr, bearX + side * 6 * s, shelf - 26 * s, 2.2 * s, kInk);
  const double boxX = shelfLeft + 62 * s;
  roundedRectPath(cr, boxX, shelf - 40 * s, 40 * s, 40 * s, 4);
  shadedShape(cr, hex(0x3a6ad8), boxX + 20 * s, shelf - 20 * s, 24 * s, 2);
  starPath(cr, boxX + 20 * s, shelf - 20 * s, 5, 12 * s, 5 * s, 0);
  setColor(cr, hex(0xffd84a));
  cairo_fill(cr);
  roundedRectPath(cr, shelfLeft + 112 * s, shelf - 30 * s, 24 * s, 30 * s, 4);
  shadedShape(cr, hex(0x4a7ee6), shelfLeft + 124 * s, shelf - 15 * s, 16 * s, 2);
}

void vignette(cairo_t* cr, double w, double h, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.01, 0.05, alpha);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void paintTitleBackdrop(Canvas& c) {
  toyRoomAtNight(c.cr, c.w, c.h, 1.0);
  // Yurika watching from the lower right of the room, small.
  cairo_save(c.cr);
  cairo_translate(c.cr, 560 - 36 * 1.6, 372 - 36 * 1.6);
  cairo_scale(c.cr, 1.6, 1.6);
  drawFigure(c.cr, Character::Yurika, 0, 1);
  cairo_restore(c.cr);
  vignette(c.cr, c.w, c.h, 0.7);
}

void menuLabel(cairo_t* cr, const char* text, double rightX, double middleY, double size) {
  const double width = displayTextWidth(cr, text, size, 0.08);
  drawDisplayText(cr, text, rightX - width / 2, middleY + size * 0.36, size, hex(0xffffff),
                  hex(0xc8d8ff), size * 0.08, 0.08);
}

// Logo and menu labels over the backdrop; clear elsewhere.
void paintTitleOverlay(Canvas& c) {
  logo(c.cr, 350, 150, 84);
  drawText(c.cr, "a night in the toy house", 350, 186, 18, hex(0xd8e0ff), Align::Centre, 1.5);
  for (int item = 0; item < 3; ++item) {
    menuLabel(c.cr, kMenuLabels[item], kMarkerX - 8, kMarkerY[item] + kMarkerHalf, 30);
  }
}

void paintLoading(Canvas& c) {
  cairo_t* cr = c.cr;
  setColor(cr, hex(0x07051a));
  cairo_paint(cr);
  glow(cr, 560, 400, 120, hex(0x3a4ab0), 0.4);
  quill(cr, 470, 430, 60, -0.5, hex(0xf4f8ff));
  drawText(cr, "Now Loading...", 620, 440, 22, hex(0xe8ecff), Align::Right, 1.5);
}

void paintGameOverBackdrop(Canvas& c) {
  cairo_t* cr = c.cr;
  toyRoomAtNight(cr, c.w, c.h, 0.2);
  // Everything turns cold and grey.
  setColor(cr, hex(0x101428), 0.55);
  cairo_paint(cr);
  vignette(cr, c.w, c.h, 0.95);
}

void paintGameOverBanner(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 30);
  cairo_line_to(cr, c.w - 10, 30);
  cairo_line_to(cr, c.w - 30, 60);
  cairo_line_to(cr, c.w - 10, 90);
  cairo_line_to(cr, 10, 90);
  cairo_line_to(cr, 30, 60);
  cairo_close_path(cr);
  shadedShape(cr, hex(0x8a1a2a), c.w / 2.0, 60, 200, 3);
  drawTextGradient(cr, "GAME OVER", c.w / 2.0, 78, 48, hex(0xffffff), hex(0xffb0b8), Align::Centre,
                   3);
}

void paintOldTitleItem(Canvas& c, int item) {
  menuLabel(c.cr, kMenuLabels[item], c.w - 8, c.h / 2.0, 28);
}

void paintIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, 2, 2, 60, 60, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.2, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.05, 0.2);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeInk(cr, 2.5);
  fillCircle(cr, 40, 22, 11, hex(0xfff4d0));
  fillCircle(cr, 45, 19, 9.5, hex(0x1e2660));
  quill(cr, 12, 54, 50, -0.85, hex(0xf4f8ff));
}

}  // namespace

void addScreenPictures(PictureBook& book) {
  book.add("graphic\\screen\\loading\\0001.png", paintLoading);
  book.add("graphic\\sys\\pict_title.png", paintTitleBackdrop);
  book.add("graphic\\sys\\title.png", paintTitleOverlay);
  book.add("graphic\\screen\\title\\title.png", [](Canvas& c) { logo(c.cr, 320, 200, 84); });
  for (int i = 0; i < 3; ++i) {
    book.add(numbered("graphic\\screen\\title\\item", i + 1, 1, ".png"),
             [i](Canvas& c) { paintOldTitleItem(c, i); });
  }
  book.add("graphic\\sys\\gameover.jpg", paintGameOverBackdrop);
  book.add("graphic\\sys\\gameoverteiji.png", paintGameOverBanner);
  book.add("icon.png", paintIcon);
}
