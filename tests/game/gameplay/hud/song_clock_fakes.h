#pragma once

#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"

namespace tapline::testing {

// A song clock whose time the test sets; a jump of the music moves it.
class SetClock : public MusicController {
 public:
  float time = 0;
  float GetCurrentTimePlay() override { return time; }
  void SetTimePlayMusic(float to) override { time = to; }
};

// Song audio of the length the test sets.
class SetLengthPlayer : public MusicPlayer {
 public:
  float length = 0;
  float GetLength() override { return length; }
};

}  // namespace tapline::testing
