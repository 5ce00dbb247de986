#pragma once

// What every built-in stage adds to its backdrop and characters for the song's show: the event items that
// answer the charts' cues, the story dialogue box its start sequence opens, the end and lose animations and
// the speakers that pump on the beat, the cheer board and, on the first story week's stage, a scratch card.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Adds the show to the week's stage document (the one StageDocument builds).
void AddStageShow(nlohmann::ordered_json& stage, std::string_view week);

// The pictures of the stage's cheer board ("Stages/show/board <picture>") and the scratch card's cover
// ("Stages/show/card cover"), drawn as sprites of their own.
void AddStageShowSprites(std::vector<Sprite>& sprites);

// Every frame of the show's sheet, for the review sheet ("Stages/show/<frame>").
std::vector<Sprite> StageShowFrames();

// The output name of the show's sheet ("Stages/show").
constexpr const char* kStageShowOutput = "Stages/show";

// Writes the prop sheets Sprites/Stages/show/speaker, cheer and rain (.png and .xml), the lose animation's
// bolt sheet thunder.png and .xml (which the sprite converter plays) and the animators of the speaker, the
// end and the lose animation beside them; false when a file cannot be written.
bool WriteStageShow(const std::filesystem::path& assets);

}  // namespace tapline
