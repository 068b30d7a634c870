// SPDX-License-Identifier: MIT
// The widths the headless platform gives the font layer's texts, which the
// whole-program checks of texts that must fit the screen read, against the
// face the game draws with, measured by SDL_ttf itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {
namespace {

// ASCII of every kind, kana, kanji, full-width signs, half-width katakana,
// and the game's own texts in both languages.
constexpr const char* kTexts[] = {
    "Ver 2.00",
    "60.0",
    "iiiii",
    "WWWWW",
    "Yurika",
    "???",
    "(Force quit: Alt+F4)",
    "so its replay cannot be saved.",
    "Don't save",
    "ユリカ",
    "ロゼッタ",
    "リプレイを保存しますか？",
    "コンテニューしているので、",
    "(強制終了：alt+F4)",
    "「朝の光って、こんなに暖かいのね。」",
    "ｱｲｳｴｵ",
    "A「B」C",
};

TEST(FontWidthTest, TheHeadlessWidthsAreTheGamesFaceMeasure) {
  struct stat info {};
  if (::stat((std::string(QM_GAME_DIR) + "/font/ipag.ttf").c_str(), &info) != 0) {
    GTEST_SKIP() << "the game folder has no face";
  }
  SdlPlatform sdl(QM_GAME_DIR);
  const Platform real = sdl.roles();
  ASSERT_TRUE(real.system->start(DisplaySettings{}));
  auto& face = dynamic_cast<SdlFonts&>(*real.fonts);

  headless::HeadlessPlatform model(headless::HeadlessOptions{".", false});
  const Platform modelled = model.roles();
  model.recordTexts(true);
  auto modelWidth = [&](auto draw) {
    model.clearTexts();
    draw();
    return model.texts().empty() ? -1 : model.texts().back().width;
  };

  // The frame-rate meter's font, and the default one, plain and outlined.
  for (const FontStyle style : {FontStyle{11, 0, FontType::Plain, false},
                                FontStyle{kDefaultFontSize, 0, FontType::Plain, false}}) {
    const FontHandle realFont = real.fonts->createFont(style);
    const FontHandle modelFont = modelled.fonts->createFont(style);
    ASSERT_NE(realFont, kNoHandle);
    for (const char* text : kTexts) {
      EXPECT_EQ(modelWidth([&] { modelled.fonts->drawText(0, 0, text, kWhite, modelFont); }),
                face.textWidth(text, realFont))
          << text << " at " << style.size;
    }
  }
  for (const FontType type : {FontType::Plain, FontType::Outlined}) {
    real.fonts->setDefaultFontType(type);
    modelled.fonts->setDefaultFontType(type);
    for (const char* text : kTexts) {
      EXPECT_EQ(modelWidth([&] { modelled.fonts->drawDefaultText(0, 0, text, kWhite); }),
                face.textWidth(text, face.defaultFont()))
          << text << (type == FontType::Outlined ? " outlined" : " plain");
    }
  }
}

}  // namespace
}  // namespace platform::sdl
