#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// The character item a slot hands out and a stage character keeps: it loads the record and answers what
// play asks of the character (skills, coin multiplier, voice).
class CharacterResourceHandle {
 public:
  explicit CharacterResourceHandle(std::shared_ptr<const CharacterResource> resource)
      : resource_(resource ? std::move(resource) : EmptyCharacterResource::Default()) {}

  const CharacterResource& Resource() const { return *resource_; }
  std::string Id() const { return resource_->Id(); }
  // The record's load with its failures dropped: the values before the first failure, which ends it. A
  // routine that ends without a LoadedObjectResult loaded nothing.
  engine::Routine Load() const;
  std::vector<engine::Ref<BaseSkill>> Skills() const { return resource_->Skills(); }
  // The multiple of the first coin skill; 1 without one.
  int CoinMultiplier() const;
  bool IsVoiceEnabled() const { return resource_->IsVoiceEnabled(); }

 private:
  std::shared_ptr<const CharacterResource> resource_;
};

}  // namespace tapline
