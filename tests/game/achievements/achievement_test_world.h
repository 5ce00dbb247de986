#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/i_progress_filter.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/catalogue/song_data.h"
#include "game/core/text_translation.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A filter with set answers that counts how it was asked.
class ProbeFilter : public BaseAchievementFilter, public IProgressFilter {
 public:
  explicit ProbeFilter(bool answer, std::string label = "probe", bool broken = false)
      : answer(answer), broken(broken), label(std::move(label)) {}

  bool IsMatch(const IActivityPayload* payload) override {
    ++asked;
    lastPayload = payload;
    return answer;
  }
  std::string Description() const override { return label; }
  FilterProgress Progress() const override { return FilterProgress(current, target); }
  std::string GetProgressText(const MatchRecorder& /*play*/) const override { return label + " running"; }
  std::string GetContextProgressText(const AchievementContext* /*context*/) const override {
    return label + " done";
  }
  bool IsBroken(const MatchRecorder& /*play*/) const override {
    ++brokenAsked;
    return broken;
  }
  const std::string& AchievementId() const { return achievementId; }

  bool answer;
  bool broken;
  std::string label;
  int current = 0, target = 0;
  int asked = 0;
  mutable int brokenAsked = 0;
  const IActivityPayload* lastPayload = nullptr;
};

// A plain condition, not a progress filter.
class PlainFilter : public BaseAchievementFilter {
 public:
  explicit PlainFilter(bool answer, std::string label = "plain") : answer(answer), label(std::move(label)) {}
  bool IsMatch(const IActivityPayload* /*payload*/) override {
    ++asked;
    return answer;
  }
  std::string Description() const override { return label; }
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  bool answer;
  std::string label;
  int asked = 0;
};

// A fresh world with in-memory preferences and a level controller whose current list the test sets.
class AchievementWorldTest : public engine::testing::WorldTest {
 protected:
  AchievementWorldTest() {
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    LevelController::ins = level_;
    // Waking, the controller lists the built-in catalogue once any earlier test in the process has made
    // the catalogue's type known, and unlocks its first week. These tests set their own songs and weeks,
    // so they start from none, whatever ran before.
    level_->listSongAll.clear();
    level_->PrepareListSong(engine::Ref<SongData>());
    engine::PlayerPrefs::DeleteAll();
  }
  ~AchievementWorldTest() override {
    TextTranslation::translate = nullptr;
    LevelController::ins = {};
  }

  // A song of the current list: id, week, week id, and name and singer made from the id.
  SongPtr AddSong(const std::string& id, int week, const std::string& weekId = "") {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = id + " tune";
    song->singer = id + " voice";
    song->week = week;
    song->weekId = weekId.empty() ? "week" + std::to_string(week) : weekId;
    level_->listSong.push_back(song);
    return song;
  }

  // A finished play of `song`.
  static std::shared_ptr<MatchRecorder> PlayOf(const Song& song, GameMode mode = GameMode::FreePlay) {
    auto play = std::make_shared<MatchRecorder>();
    play->songId = song.id;
    play->week = song.week;
    play->weekId = song.weekId;
    play->SetGameMode(mode);
    return play;
  }
  static bool Judge(BaseAchievementFilter& filter, const std::shared_ptr<MatchRecorder>& play) {
    return filter.IsMatch(FinishedSongActivity(play).CreatePayload().get());
  }
  // Every text passes through a stub translation that marks it.
  static void TranslateWithStub() {
    TextTranslation::translate = [](const std::string& english) { return "[tr]" + english; };
  }

  // Keeps a filter or record alive for the test.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* made = object.get();
    owned_.push_back(std::move(object));
    return made;
  }

  LevelController* level_ = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Object>> owned_;
};

}  // namespace tapline::testing
