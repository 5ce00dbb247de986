#pragma once

// Tarn, the clockwork bassist who plays in the opponent's band on the second week's stage: a skeletal
// character whose parts (head faces, torso, pelvis, arm and leg pieces) are drawn once into an atlas and
// moved by the bones of its skeleton file.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The output name a run can be asked for.
inline constexpr const char* kSkeletalOutput = "Characters/Tarn";

// Writes Characters/TarnSkeleton.png (the atlas), Characters/TarnSkeleton.json (the skeleton file) and
// Characters/TarnAnimator.json under `assets`; false when a file cannot be written.
bool WriteSkeletalCharacter(const std::filesystem::path& assets);

// Every part, and every animation posed halfway through, for the review sheet ("Characters/Tarn/<name>").
std::vector<Sprite> SkeletalCharacterSprites();

// Puts Tarn on the stage document beside the opponent, standing at `footY`, dancing on the beat with the
// opponent's side.
void AddSkeletalCharacter(nlohmann::ordered_json& stage, double footY);

}  // namespace tapline
