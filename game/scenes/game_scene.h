#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

namespace tapline {

class BannerArea;
class GameController;
class GameUI;
class HealthBar;
class MapData;
class MusicController;
class MusicPlayer;
struct Song;

// The layout of the four-lane game scene, in world units of the lane camera: notes spawn kTravel above the
// perfect line (one second of travel at the base speed) and fall to it; the miss line (bottom) and the top
// line frame the screen.
struct GameSceneLayout {
  // The tap line at the middle tap-area setting (GameConfig::LINE_POS_Y).
  static constexpr float kPerfectY = -2.9f;
  static constexpr float kTravel = 6.25f;
  static constexpr float kBottomY = -7.0f;
  static constexpr float kTopY = 6.0f;
  static constexpr std::array<float, 4> kLaneX{-2.4f, -0.8f, 0.8f, 2.4f};
  // Half the height the lane camera sees: the lanes, the spawn points and the perfect line fit a
  // portrait screen.
  static constexpr float kCameraSize = 6.4f;
  // Where judgement texts rise: between the spawn points and the perfect line.
  static constexpr float kJudgementY = 0.5f;
  // The HUD's score line across the screen's foot, as shares of the screen's height; the stage camera
  // keeps the characters' feet above its top with a small margin.
  static constexpr float kScoreLineBottom = 0.015f;
  static constexpr float kScoreLineTop = 0.085f;
  static constexpr float kFeetClearBelow = kScoreLineTop + 0.02f;
};

// The drawings of a note template: lane tints (none: the sprites carry their colours), per-lane sprites
// (player heads, opponent heads, hold bodies and hold ends, both sides) and the head's size in world units.
struct NoteLook {
  std::vector<engine::Color> colors;
  std::vector<engine::Ref<engine::Sprite>> heads;
  std::vector<engine::Ref<engine::Sprite>> opponentHeads;
  std::vector<engine::Ref<engine::Sprite>> bodies;
  std::vector<engine::Ref<engine::Sprite>> ends;
  float headWidth = 1.44f;
  float headHeight = 0.5f;
};

// An inactive note template of the scene's note size: a head and, for a long note, a hold body stretched
// from the head up its length with an end cap.
engine::GameObject* MakeNoteTemplate(const char* name, bool isLong, const NoteLook& look);
// A lane's faint track at world x from `bottom` to `top`, under `parent`.
engine::GameObject* MakeLaneTrack(engine::Transform* parent, float x, float bottom, float top);
// The inactive tap area the game gives stages without their own: a receptor in each lane.
engine::GameObject* MakeTapAreaTemplate();
// The default note skin's drawings.
NoteLook GameNoteLook();

// The HUD's health bar framed by `frameSprite` under `parent` (none for an item template): the player's
// colour under the opponent's fill, the icons on a slider's handle and the health number. A mode's bar
// component comes from `addBar`, on the bar's object; none adds the plain HealthBar.
using AddHealthBar = HealthBar* (*)(engine::GameObject& object);
HealthBar* ComposeHealthBar(engine::Transform* parent, const std::string& frameSprite,
                            AddHealthBar addBar = nullptr);

// The frames of the built-in hit splash, "…0000" to "…0005" after the prefix.
inline constexpr const char* kSplashFramePrefix = "Sprites/Effects/splash";
// An inactive touch effect template: one splash per hit, from the frames after `framePrefix`, in the lane's
// colour.
engine::GameObject* MakeTouchEffectTemplate(const std::string& framePrefix);

// What the game scene is made of, as the composition placed it.
struct GameScene {
  GameController* controller = nullptr;
  MusicController* music = nullptr;
  MusicPlayer* player = nullptr;
  MapData* map = nullptr;
  HealthBar* health = nullptr;
  GameUI* ui = nullptr;
  engine::Camera* camera = nullptr;
  engine::Camera* mapCamera = nullptr;
  engine::Canvas* canvas = nullptr;
  // The full-screen part of the canvas above the banner's strip, which the HUD and the skill row sit in.
  engine::Transform* aboveBanner = nullptr;
  BannerArea* bannerArea = nullptr;
  engine::GameObject* container = nullptr;
};

// Which way the notes travel: down to the tap line, or up from the tap area to a perfect line near the top
// (the note-up layout, played by DTUGameController).
enum class NoteTravel { kDown, kUp };

// Places the game scene in the running World: the lane camera over the stage camera, the background object
// the song's stage comes under while it loads (without a song, an empty stage already under it), the lanes
// with their spawn points, the game's tap-area template, note templates drawn in lane colours, the
// controller with its song clock and player, the holder through which the scene's components reach the
// controller (GameStatic), and the HUD (title, score line, health bar, judgement text). The controller takes
// the level controller's current song when it starts.
// A mode's controller on the controller's object; none adds the layout's own (GameController, or
// DTUGameController for rising notes).
using AddGameController = GameController* (*)(engine::GameObject& object);
// A mode's own kinds of the song clock, the HUD and its health bar, each on the object the plain one would
// stand on; none takes the plain one.
using AddMusicController = MusicController* (*)(engine::GameObject& object);
using AddGameUI = GameUI* (*)(engine::GameObject& object);
struct GameSceneParts {
  AddMusicController music = nullptr;
  AddGameUI ui = nullptr;
  AddHealthBar health = nullptr;
};
GameScene ComposeGameScene(const Song* song, NoteTravel travel = NoteTravel::kDown,
                           AddGameController addController = nullptr, const GameSceneParts& parts = {});

// The "Game" and "GameDownToUp" scenes' composition: the game scene for the level controller's current song.
void ComposeGameSceneOfCurrentSong(NoteTravel travel);

}  // namespace tapline
