#pragma once

#include <string>

#include "engine/routine/routine.h"

namespace tapline {

// The cosmetic character a stage character was loaded for.
class CharacterResourceHandle {
 public:
  static constexpr const char* kCharacterFolder = "characters/";

  explicit CharacterResourceHandle(std::string id) : id_(std::move(id)) {}

  const std::string& Id() const { return id_; }
  // The player's voice switch of this character: "CharacterVoice" + id above 0, on when never written.
  bool IsVoiceEnabled() const;
  // Loads the built-in character template "characters/<id>" in the background and yields it as a
  // LoadedObjectResult holding the template's root. A failed load (no such template, or an id that would
  // leave the folder) is logged and the routine ends without a result. The handle must outlive the routine.
  engine::Routine Load() const;

 private:
  std::string id_;
};

}  // namespace tapline
