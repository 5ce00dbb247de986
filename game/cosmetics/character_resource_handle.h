#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace tapline {

// A skill a cosmetic character brings; only the coin increase is read so far.
struct CharacterSkill {
  enum class Kind { Other = 0, CoinIncrease = 1 };
  Kind kind = Kind::Other;
  // How many times the coins of a play a coin increase pays.
  int multiple = 1;
};

// The cosmetic character a stage character was loaded for.
class CharacterResourceHandle {
 public:
  static constexpr const char* kCharacterFolder = "characters/";

  explicit CharacterResourceHandle(std::string id, std::vector<CharacterSkill> skills = {})
      : id_(std::move(id)), skills_(std::move(skills)) {}

  const std::string& Id() const { return id_; }
  // The player's voice switch of this character: "CharacterVoice" + id above 0, on when never written.
  bool IsVoiceEnabled() const;
  // Loads the built-in character template "characters/<id>" in the background and yields it as a
  // LoadedObjectResult holding the template's root. A failed load (no such template, or an id that would
  // leave the folder) is logged and the routine ends without a result. The handle must outlive the routine.
  engine::Routine Load() const;
  const std::vector<CharacterSkill>& Skills() const { return skills_; }
  // The multiple of the first coin-increase skill; 1 without one.
  int CoinMultiplier() const;

 private:
  std::string id_;
  std::vector<CharacterSkill> skills_;
};

}  // namespace tapline
