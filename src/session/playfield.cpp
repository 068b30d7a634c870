// SPDX-License-Identifier: MIT
// The playfield's layers, bottom to top: background, enemies, shots,
// effects, player, enemy bullets, darkness (with the score pop-ups above
// it), the bosses' bar layer, frame, and the side panel.
#include "session/playfield.h"

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "assets/graphic_map.h"
#include "assets/sprite_text.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "platform/platform.h"
#include "session/gamemain.h"
#include "session/ranking.h"

using platform::BlendMode;

const DigitString& shownHighScore(const DigitString& rankingBest, const DigitString& score) {
  for (int i = 0; i < rankingBest.length && i < score.length; ++i) {
    if (rankingBest.digits[i] != score.digits[i]) {
      return score.digits[i] > rankingBest.digits[i] ? score : rankingBest;
    }
  }
  return rankingBest;
}

void Gamemain::draw() const {
  const RandomDrawLock noRandomWhileDrawing;
  platform::Graphics& graphics = platform::graphics();

  stage->drawBackground();
  for (STGObject* enemy : enemyList) enemy->draw();
  for (STGObject* shot : shotList) shot->draw();
  // In the dark room the points and "Extended!!" would sink into the
  // darkness: they are drawn above it.
  const bool dark = stage->overlayShown();
  std::vector<EffectEntry> popups;
  drawEffects(dark ? &popups : nullptr);
  player.draw();
  for (STGObject* bullet : enemyBulletList) bullet->draw();

  if (dark) {
    graphics.setBlendMode(BlendMode::Alpha, 178);
    graphics.drawImage(static_cast<int>(player.x - 400.0), static_cast<int>(player.y - 600.0),
                       graphicHandle("chara_dot\\yurika\\mymy02.png"), true);
    graphics.setBlendMode(BlendMode::None, 255);
    drawPopups(popups);
  }

  graphics.setBlendMode(BlendMode::Add, 255);
  graphics.drawImage(0, 0, offscreen640x320, true);
  graphics.setBlendMode(BlendMode::None, 255);

  graphics.drawImage(0, 0, graphicHandle("sys\\sys_frame.png"), true);

  drawSpriteTextf(542, 150, false, "%s",
                  shownHighScore(rankingBestScore(), sessionState.scoreDigits).digits);
  drawSpriteTextf(542, 204, false, "%s", sessionState.scoreDigits.digits);
  graphics.drawImage(543, 387, graphicHandle("sys\\figure\\x.png"), true);
  drawSpriteTextf(551, 387, false, "%d", sessionState.killMultiplier);
  drawLivesAndGauge(player);
}

void drawLivesAndGauge(const Player& player) {
  platform::Graphics& graphics = platform::graphics();
  const platform::ImageHandle life = graphicHandle("sys\\life.png");
  for (int i = 0; i < player.lives; ++i) graphics.drawImage(544 + 20 * i, 268, life, true);
  const int gaugeWidth = static_cast<int>(player.gauge * 74.0 / 500.0);
  graphics.drawImageRegion(543, 320, 0, 0, gaugeWidth, 16, graphicHandle("sys\\gauge_y.png"), true);
}

// Ticks come after the drawing, so every object is drawn with the count it
// had during the update.
void Gamemain::playfieldShown() {
  player.shown();
  for (STGObject* enemy : enemyList) enemy->shown();
  for (STGObject* shot : shotList) shot->shown();
  for (STGObject* bullet : enemyBulletList) bullet->shown();
}

void Gamemain::tickAll() {
  if (sessionState.gamePhase != GamePhase::Play) return;
  player.tick();
  for (STGObject* shot : shotList) shot->tick();
  for (STGObject* bullet : enemyBulletList) bullet->tick();
  for (STGObject* enemy : enemyList) enemy->tick();
}
