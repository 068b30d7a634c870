// SPDX-License-Identifier: MIT
// Without a GPU the platform takes shortcuts past SDL's software renderer:
// large faded pictures are blended by hand, turned pictures are kept and
// copied, an added layer adds only what was drawn into it. Every case here
// draws through the platform and again through a plain SDL software
// renderer, and the two pictures must be the same pixel for pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {
namespace {

// Every surface and texture made here uses this 32-bit ARGB layout, and pixelsOf converts both
// pictures to it, so they compare as plain 32-bit words.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Every opacity from clear to solid somewhere, in many colours.
SDL_Surface* patternedPicture(int width, int height) {
  // The caller owns the returned surface. Alpha follows (x*37 + y*91) % 256; for example x=5, y=3
  // gives 458 % 256 = 202.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      std::uint32_t alpha = (x * 37 + y * 91) % 256;
      // The first three columns are fully clear. Rows 0 and 1 are checked afterwards, so their
      // corner pixels end up fully opaque.
      if (x < 3) alpha = 0;
      if (y < 2) alpha = 255;
      // The unsigned product wraps in 32 bits, and '*' binds tighter than '^'. After the shift,
      // only the low 24 bits are kept as the colour.
      const std::uint32_t colour = (static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u)) >> 8;
      row[x] = (alpha << 24) | (colour & 0xFFFFFF);
    }
  }
  return surface;
}

// Handles given by the platform's loadImage; they stay kNoHandle until SetUp has loaded the PNGs.
struct Pictures {
  ImageHandle sprite = kNoHandle;  // 24 x 32
  ImageHandle veil = kNoHandle;    // 200 x 150
};

// The same pictures as plain SDL textures, with an opaque copy of the
// sprite (what the platform draws when a picture's alpha is ignored).
struct Textures {
  SDL_Texture* sprite = nullptr;
  SDL_Texture* opaqueSprite = nullptr;
  SDL_Texture* veil = nullptr;
};

// How SDL draws with the game's blend settings.
void blend(SDL_Texture* texture, SDL_BlendMode mode, int alpha,
           SDL_Color bright = {255, 255, 255, 255}) {
  // All three settings are set on every call because a texture keeps them between copies;
  // otherwise the additive tint of one draw would carry into the next plain copy.
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
  SDL_SetTextureColorMod(texture, bright.r, bright.g, bright.b);
}

void turnWithSdl(SDL_Renderer* sdl, SDL_Texture* texture, double x, double y, double radians,
                 bool mirrored) {
  // The 24 x 32 rectangle is centred on (x, y). With a null centre SDL turns about the rectangle's
  // middle, in degrees, so 1.5707963 radians becomes 90.
  const SDL_FRect where{static_cast<float>(x - 12.0), static_cast<float>(y - 16.0), 24, 32};
  SDL_RenderCopyExF(sdl, texture, nullptr, &where, radians * 180.0 / std::numbers::pi, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

struct Case {
  const char* name;
  // Drawn through the platform's Graphics with the platform's image handles; the sdl member must
  // give the identical picture.
  std::function<void(Graphics&, const Pictures&)> platform;
  std::function<void(SDL_Renderer*, const Textures&)> sdl;
};

// googletest prints a parameter through this, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const Case& drawing, std::ostream* out) { *out << drawing.name; }

// Turns at awkward angles and places: half pixels, off every edge, a
// quarter and a half turn, mirrored.
constexpr double kTurns[][3] = {{10.5, 20.25, 0.3},   {-3.5, 100, 1.5707963267948966},
                                {638.7, 479.5, 3.2},  {320, 240, -0.7853981633974483},
                                {100.25, -9.75, 2.0}, {400, 300, 3.141592653589793}};

// Each case pairs a platform drawing with its hand-written SDL equivalent.
const Case kCases[] = {
    {"faded pictures, partly off the screen",
     [](Graphics& g, const Pictures& p) {
       g.setBlendMode(BlendMode::Alpha, 178);
       // A 200 x 150 veil at (-37, -21) hangs off the top and left edges; the one at (500, 400)
       // runs past the right and bottom edges of the 640 x 480 screen.
       g.drawImage(-37, -21, p.veil, true);
       g.drawImage(500, 400, p.veil, true);
       // Opacities 1 and 254 are the closest values to clear and to solid.
       g.setBlendMode(BlendMode::Alpha, 1);
       g.drawImage(200, 100, p.veil, true);
       g.setBlendMode(BlendMode::Alpha, 254);
       g.drawImage(220, 130, p.veil, true);
       // The region's source rectangle starts at (20, 10) and is 150 x 120. It is still drawn at
       // opacity 254.
       g.drawImageRegion(300, 300, 20, 10, 150, 120, p.veil, true);
     },
     [](SDL_Renderer* sdl, const Textures& t) {
       // Each tuple is opacity, x, y for one whole-veil copy, in the same order as the platform
       // side.
       for (const auto& [alpha, x, y] :
            {std::tuple{178, -37, -21}, {178, 500, 400}, {1, 200, 100}, {254, 220, 130}}) {
         blend(t.veil, SDL_BLENDMODE_BLEND, alpha);
         const SDL_Rect where{x, y, 200, 150};
         SDL_RenderCopy(sdl, t.veil, nullptr, &where);
       }
       // No blend call comes before this copy, so it keeps opacity 254 from the last loop pass,
       // just as the platform's blend setting is still 254.
       const SDL_Rect part{20, 10, 150, 120};
       const SDL_Rect where{300, 300, 150, 120};
       SDL_RenderCopy(sdl, t.veil, &part, &where);
     }},
    {"turned pictures, twice over",
     [](Graphics& g, const Pictures& p) {
       // The second round repeats every turn, so drawing a turn already done must still match SDL
       // exactly.
       for (int round = 0; round < 2; ++round) {
         for (const auto& turn : kTurns) {
           // A None blend with the picture's alpha kept is the same as SDL's alpha blend at full
           // opacity.
           g.setBlendMode(BlendMode::None, 255);
           g.drawImageRotated(turn[0], turn[1], 1.0, turn[2], p.sprite, true);
           g.drawImageRotated(turn[0] + 30, turn[1], 1.0, turn[2], p.sprite, true, true);
           // With alpha ignored the platform draws the sprite solid, which the SDL side matches
           // with opaqueSprite.
           g.drawImageRotated(turn[0], turn[1] + 40, 1.0, turn[2], p.sprite, false);
           // Additive at 200 with brightness (200, 100, 50) is the same as SDL's add with alpha
           // mod 200 and that colour mod.
           g.setBlendMode(BlendMode::Add, 200);
           g.setBrightness(200, 100, 50);
           g.drawImageRotated(turn[0] + 60, turn[1], 1.0, turn[2], p.sprite, true);
           // Brightness goes back to white so the next turn's plain draws are not tinted.
           g.setBrightness(255, 255, 255);
         }
       }
       g.setBlendMode(BlendMode::None, 255);
     },
     [](SDL_Renderer* sdl, const Textures& t) {
       for (int round = 0; round < 2; ++round) {
         for (const auto& turn : kTurns) {
           // Reset before each turn, because the previous turn left the sprite texture on additive
           // with a colour mod.
           blend(t.sprite, SDL_BLENDMODE_BLEND, 255);
           turnWithSdl(sdl, t.sprite, turn[0], turn[1], turn[2], false);
           turnWithSdl(sdl, t.sprite, turn[0] + 30, turn[1], turn[2], true);
           blend(t.opaqueSprite, SDL_BLENDMODE_BLEND, 255);
           turnWithSdl(sdl, t.opaqueSprite, turn[0], turn[1] + 40, turn[2], false);
           blend(t.sprite, SDL_BLENDMODE_ADD, 200, {200, 100, 50, 255});
           turnWithSdl(sdl, t.sprite, turn[0] + 60, turn[1], turn[2], false);
         }
       }
     }},
    {"an added layer, with and without ink",
     [](Graphics& g, const Pictures&) {
       // Both layers are 300 x 200 with alpha. Only the first gets ink. The second is filled
       // black, which adds nothing, so the SDL side copies just the first layer.
       const ImageHandle layer = g.makeImage(300, 200, true);
       const ImageHandle empty = g.makeImage(300, 200, true);
       g.setDrawTarget(layer);
       g.clearTarget();
       // The box is larger than the layer and is clipped to it.
       g.drawBox(0, 0, 640, 480, kBlack, true);
       // drawBox takes two corners with the far one excluded, so (50, 60)-(120, 80) is SDL's
       // rectangle {50, 60, 70, 20}.
       g.drawBox(50, 60, 120, 80, Color{200, 30, 10}, true);
       g.drawLine(10, 150, 250, 190, Color{0, 90, 200}, 3);
       g.setDrawTarget(empty);
       g.drawBox(0, 0, 640, 480, kBlack, true);
       g.setDrawTarget(kBackBuffer);
       g.setBlendMode(BlendMode::Add, 255);
       g.drawImage(100, 100, layer, true);
       g.drawImage(-120, 300, layer, true);
       g.drawImage(0, 0, empty, true);
       g.setBlendMode(BlendMode::None, 255);
     },
     [](SDL_Renderer* sdl, const Textures&) {
       SDL_Texture* layer = SDL_CreateTexture(sdl, kFormat, SDL_TEXTUREACCESS_TARGET, 300, 200);
       SDL_SetRenderTarget(sdl, layer);
       // Clearing to transparent black and then filling opaque black without blending reproduces
       // clearTarget followed by the black box.
       SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
       SDL_RenderClear(sdl);
       SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
       SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
       SDL_RenderFillRect(sdl, nullptr);
       SDL_SetRenderDrawColor(sdl, 200, 30, 10, 255);
       const SDL_Rect box{50, 60, 70, 20};
       SDL_RenderFillRect(sdl, &box);
       SDL_SetRenderDrawColor(sdl, 0, 90, 200, 255);
       // A width-3 line is a quad. The unit normal of direction (240, 40) is scaled to half the
       // width: length ≈ 243.3, nx ≈ -0.247, ny ≈ 1.480.
       const double length = std::hypot(240.0, 40.0);
       const double nx = -40 / length * 1.5;
       const double ny = 240 / length * 1.5;
       const SDL_Color c{0, 90, 200, 255};
       auto vertex = [&c](double px, double py) {
         return SDL_Vertex{SDL_FPoint{static_cast<float>(px), static_cast<float>(py)}, c,
                           SDL_FPoint{0, 0}};
       };
       const SDL_Vertex quad[4] = {vertex(10 + nx, 150 + ny), vertex(250 + nx, 190 + ny),
                                   vertex(250 - nx, 190 - ny), vertex(10 - nx, 150 - ny)};
       // The quad (0, 1, 2, 3) is split into two triangles that share the diagonal 0-2.
       const int indices[6] = {0, 1, 2, 0, 2, 3};
       SDL_RenderGeometry(sdl, nullptr, quad, 4, indices, 6);
       SDL_SetRenderTarget(sdl, nullptr);
       // At full opacity in add mode, the black of the layer leaves the stripes unchanged; only
       // the red box and the blue line brighten them.
       blend(layer, SDL_BLENDMODE_ADD, 255);
       // The copy at x = -120 is cut off by the left edge.
       for (const auto& [x, y] : {std::pair{100, 100}, {-120, 300}}) {
         const SDL_Rect where{x, y, 300, 200};
         SDL_RenderCopy(sdl, layer, nullptr, &where);
       }
       SDL_DestroyTexture(layer);
     }},
};

// Each case gets a fresh temporary game folder with the two PNGs and a freshly started platform
// that loads them.
class SoftwareDrawingTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm_sdl_drawing_XXXXXX";
    // mkdtemp overwrites the trailing X's in place, so pattern then holds the directory's name.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    ::mkdir((root_ + "/graphic").c_str(), 0755);
    sprite_ = patternedPicture(24, 32);
    veil_ = patternedPicture(200, 150);
    // Saved as PNG so loadImage reads back the same ARGB pixels, alpha included.
    ASSERT_EQ(IMG_SavePNG(sprite_, (root_ + "/graphic/sprite.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(veil_, (root_ + "/graphic/veil.png").c_str()), 0);
    platform_ = std::make_unique<SdlPlatform>(root_);
    roles_ = platform_->roles();
    ASSERT_TRUE(roles_.system->start(DisplaySettings{}));
    roles_.graphics->setDrawTarget(kBackBuffer);
    // The image is asked for with a backslash separator while it was written under "/graphic/", so
    // the asserts below pass only if the platform resolves one to the other.
    pictures_.sprite = roles_.graphics->loadImage("graphic\\sprite.png");
    pictures_.veil = roles_.graphics->loadImage("graphic\\veil.png");
    ASSERT_NE(pictures_.sprite, kNoHandle);
    ASSERT_NE(pictures_.veil, kNoHandle);
  }

  void TearDown() override {
    // The platform is torn down before the surfaces are freed and its folder is deleted.
    platform_.reset();
    SDL_FreeSurface(sprite_);
    SDL_FreeSurface(veil_);
    // The path is single-quoted for the shell.
    std::system(("rm -rf '" + root_ + "'").c_str());
  }

  // Stripes of colour, so that every blend has something to blend with.
  static void stripes(const std::function<void(int, Color)>& fill) {
    // Sixteen 40-pixel stripes cover the 640-pixel width. For example, i=5 gives (80, 210, 265 %
    // 256 = 9).
    for (int i = 0; i < 16; ++i) {
      fill(i * 40, Color{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 9),
                         static_cast<std::uint8_t>(i * 53 % 256)});
    }
  }

  // What the platform shows, as ARGB pixels.
  std::vector<std::uint32_t> platformPicture(const Case& drawing) {
    Graphics& g = *roles_.graphics;
    // drawBox takes the far corner, hence x + 40, where the SDL side passes a width of 40.
    stripes([&g](int x, Color c) { g.drawBox(x, 0, x + 40, 480, c, true); });
    drawing.platform(g, pictures_);
    const std::string path = root_ + "/shot.png";
    EXPECT_TRUE(platform_->saveScreenshot(path));
    // pixelsOf frees the loaded surface. A failed load gives an empty vector, which the size
    // assertion in the test reports.
    return pixelsOf(IMG_Load(path.c_str()));
  }

  // The same drawing through a plain SDL software renderer.
  std::vector<std::uint32_t> sdlPicture(const Case& drawing) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, kFormat);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    // Stripes overwrite the black clear instead of blending with it, just as the platform's solid
    // boxes do.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    stripes([sdl](int x, Color c) {
      SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, 255);
      const SDL_Rect stripe{x, 0, 40, 480};
      SDL_RenderFillRect(sdl, &stripe);
    });
    // Each pixel's top alpha byte is set to FF and its colour is kept; this stands for the
    // platform drawing with alpha ignored.
    SDL_Surface* opaque = SDL_DuplicateSurface(sprite_);
    for (int i = 0; i < opaque->w * opaque->h; ++i) {
      static_cast<std::uint32_t*>(opaque->pixels)[i] |= 0xFF000000u;
    }
    Textures textures{texture(sdl, sprite_), texture(sdl, opaque), texture(sdl, veil_)};
    drawing.sdl(sdl, textures);
    // Queued drawing must be flushed into screen before it is copied.
    SDL_RenderFlush(sdl);
    SDL_FreeSurface(opaque);
    // Duplicated because pixelsOf frees what it is given, and screen is still needed by the
    // renderer destroyed below.
    std::vector<std::uint32_t> pixels = pixelsOf(SDL_DuplicateSurface(screen));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    return pixels;
  }

  static SDL_Texture* texture(SDL_Renderer* sdl, SDL_Surface* surface) {
    SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, surface);
    // Nearest scaling makes turned copies pick whole source pixels without filtering.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    return made;
  }

  // Takes the surface over.
  static std::vector<std::uint32_t> pixelsOf(SDL_Surface* loaded) {
    std::vector<std::uint32_t> pixels;
    if (!loaded) return pixels;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, kFormat, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
  }

  std::string root_;
  std::unique_ptr<SdlPlatform> platform_;
  Platform roles_;
  Pictures pictures_;
  SDL_Surface* sprite_ = nullptr;
  SDL_Surface* veil_ = nullptr;
};

TEST_P(SoftwareDrawingTest, DrawsExactlyAsSdlItself) {
  const std::vector<std::uint32_t> ours = platformPicture(GetParam());
  const std::vector<std::uint32_t> sdl = sdlPicture(GetParam());
  // A screenshot of the wrong size, or one that failed to load, stops the test before pixels are
  // compared.
  ASSERT_EQ(ours.size(), 640u * 480u);
  ASSERT_EQ(sdl.size(), ours.size());
  long differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] == sdl[i]) continue;
    // Only the first differing index is kept; the count keeps going for the total.
    if (differing++ == 0) first = i;
  }
  // The index is turned back into x, y on a 640-wide screen.
  EXPECT_EQ(differing, 0) << "first at " << first % 640 << "," << first / 640 << ": ours "
                          << std::hex << ours[first] << ", SDL's " << sdl[first];
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, SoftwareDrawingTest, ::testing::ValuesIn(kCases),
                         [](const auto& caseInfo) {
                           std::string name = caseInfo.param.name;
                           for (char& c : name) {
                             // googletest names may only contain letters, digits and underscores,
                             // so every other character becomes '_'.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Each row gives a window size and whether smoothing is on, then the expected area and whole
// multiple. For example, 1920 x 1080 when sharp fits 2 x 640 x 480 = 1280 x 960 centred at (320,
// 60). When smooth it fits the largest 4:3 area, 1440 x 1080 at x = 240, with no whole multiple
// (0).
TEST(ScreenAreaTest, WholeMultiplesWhenSharpTheLargest4By3WhenSmooth) {
  struct Row {
    int width, height;
    bool smooth;
    ScreenArea area;
    int whole;
  };
  const Row rows[] = {
      {640, 480, false, {0, 0, 640, 480}, 1},
      {1280, 960, false, {0, 0, 1280, 960}, 2},
      {1920, 1080, false, {320, 60, 1280, 960}, 2},
      {1920, 1080, true, {240, 0, 1440, 1080}, 0},
      {800, 600, false, {80, 60, 640, 480}, 1},
      {800, 600, true, {0, 0, 800, 600}, 0},
      {1000, 480, false, {180, 0, 640, 480}, 1},
      {2560, 1440, false, {320, 0, 1920, 1440}, 3},
      {320, 240, false, {0, 0, 320, 240}, 0},
      {500, 480, false, {0, 52, 500, 375}, 0},
      {0, 480, false, {0, 0, 0, 0}, 0},
  };
  for (const Row& row : rows) {
    const ScreenArea area = screenArea(row.width, row.height, row.smooth);
    EXPECT_EQ(area, row.area) << row.width << "x" << row.height << (row.smooth ? " smooth" : "");
    EXPECT_EQ(wholeScale(area), row.whole) << row.width << "x" << row.height;
  }
}

// Names from software rasterisers must be told apart from hardware renderer names; an empty name
// counts as hardware.
TEST(RendererChoiceTest, OpenGlDrawnByTheProcessorIsToldApart) {
  for (const char* name :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "zink (lavapipe)"}) {
    EXPECT_TRUE(isSoftwareRasteriser(name)) << name;
  }
  for (const char* name :
       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
        "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", ""}) {
    EXPECT_FALSE(isSoftwareRasteriser(name)) << name;
  }
}

}  // namespace
}  // namespace platform::sdl
