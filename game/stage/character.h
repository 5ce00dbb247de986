#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

class BoxBaseData;

// A singing character on the stage. So far: what play asks of it (singing, missing, named animations)
// kept as its visible state.
class Character : public engine::Component {
 public:
  // What notes and events refer to it by.
  std::string tag;
  std::vector<std::string> tags;
  // Played at the end of a turn without a miss.
  std::string animComboName;
  // Sound-font voice data is present and enabled.
  bool hasVoice = false;

  // The lane of the last note sung or missed, -1 before any.
  int lastSungLane = -1;
  int lastMissLane = -1;
  bool isSingingLong = false;
  std::string lastAnimation;

  static void Describe(engine::TypeBuilder<Character>& type);

  bool HasTag(const std::string& value) const;
  void Sing(int lane);
  void Sing(const BoxBaseData& note);
  void SingLongStart(int lane);
  void SingLongEnd(int lane);
  void MissNote(int lane);
  void PlayAnimationByName(const std::string& name);
  bool IsVoiceEnabled() const { return hasVoice; }
};

}  // namespace tapline
