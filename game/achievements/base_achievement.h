#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_achievement.h"
#include "game/achievements/i_keyword_filter.h"

namespace tapline {

class FinishedSongActivity;

// An authored achievement: its id (the key of its collected flag and of its counters), pictures, texts
// with placeholders, rewards and the filters that must all hold. The kinds decide which activities they
// judge and whether the list shows them.
class BaseAchievement : public engine::DataAsset, public IAchievement {
 public:
  std::string id;
  engine::Ref<engine::Sprite> icon;
  std::vector<engine::Ref<engine::DataAsset>> rewards;
  // The lists also show the picture of the first avatar filter.
  bool usedSongOrWeekSprite = false;
  std::string title;
  std::string content;
  // The content per language, by index in the language table.
  std::vector<std::string> contents;
  std::vector<engine::Ref<BaseAchievementFilter>> filters;

  std::string Content() const final;
  const std::vector<engine::Ref<engine::DataAsset>>& Rewards() const final { return rewards; }
  // The title in the current language (through `textInLanguage`), its keywords filled.
  std::string Title() const final;
  // Gives a title or content template in the current language; set by the game's start-up, which owns the
  // text table. Unset, a text shows as it is stored.
  inline static std::function<std::string(const std::string&)> textInLanguage;
  // The sum of the filters' progress, each asked with the achievement's id.
  FilterProgress Progress() const override;
  engine::Result<engine::Sprite*> SecondaryIcon() const final;
  bool Collected() const final;
  engine::Sprite* Icon() const final { return icon.Get(); }
  bool UseAvatarAchievementFilter() const final;
  const std::string& Id() const final { return id; }
  bool IsMatch(const IGameActivity* activity) override = 0;
  // Whether the achievement list shows the achievement.
  virtual bool Show() const = 0;

  const std::vector<engine::Ref<BaseAchievementFilter>>& Filters() const { return filters; }
  // `contents` at the current language while languages are on and it has an entry there, else `content`.
  std::string ContentByLanguage() const;
  const std::string& ContentOriginal() const { return content; }
  void SetContentOriginal(std::string text) { content = std::move(text); }

  static void Describe(engine::RecordBuilder<BaseAchievement>& r);

 protected:
  BaseAchievement() = default;
  BaseAchievement(const BaseAchievement&) = default;

  virtual std::vector<const IKeywordFilter*> KeyworkFilters() const;
  // Asks every filter, each with the achievement's id and a payload of its own, also after one has
  // failed: counting and story-week filters record every play they are shown. A missing filter fails.
  bool AskEveryFilter(const IGameActivity& activity);
  // AskEveryFilter; when all hold the achievement is stored as collected.
  bool MatchAndCollect(const IGameActivity& activity);
  // A won song of the tutorial, which the general and hidden kinds never judge.
  static bool IsTutorialPlay(const FinishedSongActivity& activity);
  // Keeps a part made in code (a built-in achievement's filters) alive as long as the achievement.
  void Own(std::shared_ptr<engine::Object> part) { owned_.push_back(std::move(part)); }

 private:
  std::string FillKeywords(std::string text) const;

  std::vector<std::shared_ptr<engine::Object>> owned_;
};

}  // namespace tapline
