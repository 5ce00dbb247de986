#pragma once

// The built-in stage characters: their drawing, sprite sheets, animators, health icons and the GIF
// character.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The health icons of every character, normal and losing: "Icons/<name>" and "Icons/<name> losing".
void AddCharacterIcons(std::vector<Sprite>& sprites);

// Every animation frame of every character, for the review sheet ("Characters/<name>/<frame>").
std::vector<Sprite> CharacterFrames();

// The names of the character outputs ("Characters/Mira", …) a run can be asked for.
std::vector<std::string> CharacterNames();

// Writes the character `name` (one of CharacterNames) under `assets`: a sprite-sheet character as
// Characters/<name>.png, .xml and Animator.json; the GIF character as its description
// Characters/<name>/<name>.json and one GIF per animation beside it.
bool WriteCharacter(const std::string& name, const std::filesystem::path& assets);

}  // namespace tapline
