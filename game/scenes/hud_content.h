#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
class Button;
}

namespace tapline {

class FpsCounter;

class GameUI;
class IntroData;
class MusicTimeBar;
class TextScoreBonusEffect;

// The HUD's drawn pieces, from the sprites under assets/Sprites/Hud; a skin item draws the same pieces from
// its own folder of like-named sprites.
inline constexpr const char* kHudSprites = "Sprites/Hud/";

// The outline of the HUD's small labels, so they read over a bright sky.
inline constexpr float kHudLabelOutline = 2;

// The game's per-turn combo template ("Prefabs/ComboTextEffectEachTurn") and the HUD's component types.
void RegisterHudContent();
// The built-in countdown images (go, set, ready) in the middle of the screen, hidden.
void ComposeCountdownImages(GameUI& ui, engine::Transform* canvas);
// The game's judgement text on the lane camera's stage: a word over three combo digits and the timing
// offset, hidden; its copies rise at `worldY`.
TextScoreBonusEffect* ComposeJudgementText(float worldY, const std::string& folder = kHudSprites);
// The per-turn combo count: four digit slots, collapsed.
engine::GameObject* ComposeComboTextEachTurn(const std::string& folder);
// A countdown set of a stage or skin item: the ready, set and go words at its origin, hidden, with the
// built-in count sounds.
IntroData* ComposeCountdownSet(const std::string& folder);
// The song time bar under the health bar and its number, clear of the pause button.
MusicTimeBar* ComposeMusicTimeBar(engine::Transform* canvas);
// The frame-rate overlay: a left-aligned text under the time bar, shown as the settings ask.
FpsCounter* ComposeFpsOverlay(engine::Transform* canvas);
// The pause button, a square in the top left corner beside the health bar's start, so that the lucky stars
// at the bar's end and the skill row under it keep the right to themselves; in the top right corner when
// the bar's rows fill the top left (`barOnTheLeft`: rising notes on a wide screen).
engine::Button* ComposePauseButton(engine::Transform* canvas, bool barOnTheLeft);

}  // namespace tapline
