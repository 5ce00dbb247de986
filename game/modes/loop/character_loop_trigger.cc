/*
 * Fires level triggers when the set of loop characters changes. The manager holds two lists that
 * pair by position, the characters and their indexes; SetLoopCharacters replaces both and then has
 * each registered trigger run its three checks against them. Triggers join the manager's list when
 * enabled and leave it when disabled. The checks by name, by pair and by count are independent, so
 * one change can fire the same trigger several times.
 */
#include "game/modes/loop/character_loop_trigger.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/debug_logger.h"
#include "game/modes/loop/loop_character.h"

namespace tapline {

void CharacterLoopTrigger::Describe(engine::TypeBuilder<CharacterLoopTrigger>& type) {
  type.Inherit<LogicTrigger>()
      .Field("tags", &CharacterLoopTrigger::tags)
      .Field("tag1", &CharacterLoopTrigger::tag1)
      .Field("tag2", &CharacterLoopTrigger::tag2)
      .Field("indexRange", &CharacterLoopTrigger::indexRange)
      .Field("indexOffset", &CharacterLoopTrigger::indexOffset)
      .Field("characterAddCount", &CharacterLoopTrigger::characterAddCount)
      .Field("characterRemoveCount", &CharacterLoopTrigger::characterRemoveCount);
}

void CharacterLoopTrigger::OnEnable() {
  // The manager must be set by the time a trigger is enabled: without one the add is skipped and
  // not tried again here.
  if (CharacterLoopTriggerManager* manager = CharacterLoopTriggerManager::instance.Get())
    manager->AddObject(this);
}

void CharacterLoopTrigger::OnDisable() {
  if (CharacterLoopTriggerManager* manager = CharacterLoopTriggerManager::instance.Get())
    manager->RemoveObject(this);
}

void CharacterLoopTrigger::CheckAndTrigger(bool isAdd) {
  const CharacterLoopTriggerManager* manager = CharacterLoopTriggerManager::instance.Get();
  static const std::vector<engine::Ref<LoopCharacter>> kNone;
  static const std::vector<int> kNoIndexes;
  const auto& characters = manager ? manager->loopCharacters : kNone;
  const auto& indexes = manager ? manager->loopCharacterIndexes : kNoIndexes;
  CheckNames(characters);
  CheckPair(characters, indexes);
  CheckCount(isAdd);
}

void CharacterLoopTrigger::CheckNames(const std::vector<engine::Ref<LoopCharacter>>& characters) {
  if (tags.empty() || characters.empty()) return;
  // Names are matched against the object's name, not through HasTag as in CheckPair. Order and
  // extra characters don't matter, and a name listed twice is met by one character.
  const bool all = std::ranges::all_of(tags, [&](const std::string& name) {
    return std::ranges::any_of(characters, [&](const auto& c) { return c.Get() && c->ObjectName() == name; });
  });
  if (!all) return;
  Trigger();
  std::string joined;
  for (const std::string& name : tags) joined += (joined.empty() ? "" : ", ") + name;
  DebugLogger::Log("Triggered AllTags " + joined + " gameobject: " + ObjectName());
}

void CharacterLoopTrigger::CheckPair(const std::vector<engine::Ref<LoopCharacter>>& characters,
                                     const std::vector<int>& indexes) {
  if (tag1.empty() || tag2.empty()) return;
  // The first live match wins, and its position also picks the entry in indexes.
  auto firstWith = [&](const std::string& tag) -> int {
    for (size_t i = 0; i < characters.size(); ++i)
      if (characters[i].Get() && characters[i]->HasTag(tag)) return static_cast<int>(i);
    return -1;
  };
  const int first = firstWith(tag1);
  const int second = firstWith(tag2);
  if (first < 0 || second < 0) return;
  auto indexAt = [&](int position) {
    return position < static_cast<int>(indexes.size()) ? indexes[static_cast<size_t>(position)] : -1;
  };
  const int a = indexAt(first);
  const int b = indexAt(second);
  // The sign matters only to indexOffset: indexes 2 and 5 give offset -3 and distance 3, which
  // meets an indexRange of 3 and an indexOffset of -3, but not 3.
  const int offset = a - b;
  const int distance = std::abs(offset);
  DebugLogger::Log("index1: " + std::to_string(a) + ", index2: " + std::to_string(b) + " - " +
                   std::to_string(distance) + " - " + std::to_string(indexRange) + " - " +
                   std::to_string(indexOffset));
  if (a == -1 || b == -1) return;
  const std::string detail = tag1 + " " + tag2 + " " + std::to_string(indexRange) + " " +
                             std::to_string(indexOffset) + " gameobject: " + ObjectName();
  if (distance == indexRange) {
    Trigger();
    DebugLogger::Log("Triggered IndexRange " + detail);
  }
  if (offset == indexOffset) {
    Trigger();
    DebugLogger::Log("Trigger indexOffset " + detail);
  }
}

void CharacterLoopTrigger::CheckCount(bool isAdd) {
  // A reference, so the increment and the reset reach the member; adds and removals count apart.
  int& counter = isAdd ? characterAddCounter_ : characterRemoveCounter_;
  const int setting = isAdd ? characterAddCount : characterRemoveCount;
  ++counter;
  // A setting of 3 fires on every third call, however many characters each call changed; below 1
  // it never fires.
  if (counter < setting || setting < 1) return;
  Trigger();
  counter = 0;
  DebugLogger::Log(std::string(isAdd ? "Trigger characterAddCount " : "Trigger characterRemoveCount ") +
                   std::to_string(setting) + " gameobject: " + ObjectName());
}

void CharacterLoopTriggerManager::Describe(engine::TypeBuilder<CharacterLoopTriggerManager>& /*type*/) {}

void CharacterLoopTriggerManager::SetLoopCharacters(std::vector<engine::Ref<LoopCharacter>> characters,
                                                    std::vector<int> indexes, bool isAdd) {
  loopCharacters = std::move(characters);
  loopCharacterIndexes = std::move(indexes);
  CheckAndTrigger(isAdd);
}

void CharacterLoopTriggerManager::CheckAndTrigger(bool isAdd) {
  // Firing may enable or disable triggers and so change this list mid-pass, hence the size read
  // anew each time and the entry held in its own Ref.
  for (size_t i = 0; i < objects.size(); ++i) {
    const engine::Ref<CharacterLoopTrigger> entry = objects[i];
    if (CharacterLoopTrigger* trigger = entry.Get()) trigger->CheckAndTrigger(isAdd);
  }
}

}  // namespace tapline
