#pragma once

#include <cstdint>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace tapline {

// How a two-player match ended; decided on the scores alone.
enum class TwoMarlixMatchOutcome : int32_t { Draw = 0, FirstPlayerWin = 1, SecondPlayerWin = 2 };

// One side of a two-player match as the result screen and the bar read it. The first side plays the
// stage's player character, the second its opponent; which human that is shows in ShortName ("P1"/"P2").
class ITwoMarlixPlayerStats {
 public:
  virtual ~ITwoMarlixPlayerStats() = default;
  virtual const std::string& ShortName() const = 0;
  virtual engine::Sprite* Icon() const = 0;
  virtual int32_t TotalNotes() const = 0;
  virtual int32_t MissCount() const = 0;
  virtual int32_t HitCount() const = 0;
  virtual int32_t PerfectCount() const = 0;
  virtual int32_t GoodCount() const = 0;
  virtual int32_t CoolCount() const = 0;
  virtual int32_t BadCount() const = 0;
  virtual float NoteScore() const = 0;
  virtual int32_t Score() const = 0;
  virtual int32_t Combo() const = 0;
  virtual float ScoreMultiplier() const = 0;
  // The debug line the result screen logs.
  virtual std::string ToString() const = 0;
};

// The match of one two-player song, handed from the game to its result scene through DataTransaction.
class ITwoMarlixGamePlay {
 public:
  virtual ~ITwoMarlixGamePlay() = default;
  virtual const ITwoMarlixPlayerStats& FirstPlayer() const = 0;
  virtual const ITwoMarlixPlayerStats& SecondPlayer() const = 0;
  virtual TwoMarlixMatchOutcome Result() const = 0;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::TwoMarlixMatchOutcome> {
  using O = tapline::TwoMarlixMatchOutcome;
  static constexpr engine::EnumName<O> kNames[] = {
      {O::Draw, "Draw"}, {O::FirstPlayerWin, "FirstPlayerWin"}, {O::SecondPlayerWin, "SecondPlayerWin"}};
};
