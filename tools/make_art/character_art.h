#pragma once

// The built-in stage characters: their drawing, sprite sheets, animators, health icons and the GIF
// character.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The health icons of every character, normal and losing: "Icons/<name>" and "Icons/<name>-losing"; and the
// icons of the three default characters, the stage's own player, companion and opponent: "Icons/default-dv",
// "Icons/default-sk", "Icons/default-op".
void AddCharacterIcons(std::vector<Sprite>& sprites);

// The game-over figure of every character, knocked down with dizzy stars: "GameOver/<name>".
void AddGameOverFigures(std::vector<Sprite>& sprites);

// The free-play list's figure, a texture-atlas timeline export of Lumi's poses under Sprites/Figures/Lumi/:
// its cut sprites ("Figures/Lumi/<pose>"), its animation file with the labelled ranges the list plays
// ("Prepare", "Yay", "Ehh") and its sprite map, the documents written under Sprites/ as kMenuFigureFolder +
// "/Animation" and "/spritemap1".
inline constexpr const char* kMenuFigureFolder = "Figures/Lumi";
void AddMenuFigureSprites(std::vector<Sprite>& sprites);
nlohmann::ordered_json MenuFigureAnimation();
nlohmann::ordered_json MenuFigureSpriteMap();

// The frame size of every character pose, and one pose ("idle0000", "sing down0001", …) of the named
// character drawn with its frame's top-left corner at (left, top); nothing for an unknown name.
inline constexpr int kCharacterFrameWidth = 160, kCharacterFrameHeight = 200;
void DrawCharacterPose(cairo_t* cr, const std::string& look, const std::string& pose, double left,
                       double top);

// Every animation frame of every character, for the review sheet ("Characters/<name>/<frame>").
std::vector<Sprite> CharacterFrames();

// The names of the character outputs ("Characters/Mira", …) a run can be asked for.
std::vector<std::string> CharacterNames();

// Writes the character `name` (one of CharacterNames) under `assets`: a sprite-sheet character as
// Characters/<name>.png, .xml and Animator.json; the GIF character as its description
// Characters/<name>/<name>.json and one GIF per animation beside it.
bool WriteCharacter(const std::string& name, const std::filesystem::path& assets);

// A built-in stage as a data document, the format downloaded stages come in: the stage map over the given
// layer objects (back to front), the opponent Orin on the left, the player Mira on the right and the
// companion Lumi dancing between them, each standing with its feet at `footY` in stage units.
nlohmann::ordered_json StageDocument(const nlohmann::ordered_json& layers, double footY);

}  // namespace tapline
