#pragma once

#include <string>

namespace tapline {

// The cosmetic character a stage character was loaded for.
class CharacterResourceHandle {
 public:
  explicit CharacterResourceHandle(std::string id) : id_(std::move(id)) {}

  const std::string& Id() const { return id_; }
  // The player's voice switch of this character: "CharacterVoice" + id above 0, on when never written.
  bool IsVoiceEnabled() const;

 private:
  std::string id_;
};

}  // namespace tapline
