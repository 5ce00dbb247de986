// The nine unlock operations of RewardSystem: one piece named by the reward, else up to Num unowned pieces
// of the kind drawn at random. Flags are written at once, so later rewards of a batch see them owned.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/text/text_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_mode.h"
#include "game/core/random_extensions.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

constexpr const char* kBuiltInNoteSkins = "notes/ListNoteResourceCollection";

// One piece of content as the draw sees it.
struct Piece {
  const std::string* id;
  // Drawn when the reward names nothing, and when the name it gives matches nothing.
  bool drawnUnnamed;
  bool drawnUnmatched;
  // A name can select it.
  bool matchable;
  engine::Sprite* icon;
  // What the sentence of a message kind names.
  const std::string* shownName;
};

// What tells the kinds apart once their pieces are listed.
struct Kind {
  const char* debugLine;
  // The English sentence of a message kind; none for the icon kinds.
  const char* sentence;
  std::function<void(const std::string& id)> markOwned;
};

bool IsDefaultPiece(const std::string& id) {
  return id.find("default-") != std::string::npos;
}

void Unlock(const IReward& reward, const std::vector<Piece>& pieces, const Kind& kind,
            engine::RandomSource* random, std::deque<RewardPopupInfo>& queue) {
  const std::string& named = reward.SpecialRewardId();
  std::vector<const Piece*> chosen;
  if (!named.empty())
    for (const Piece& piece : pieces)
      if (piece.matchable && *piece.id == named) {
        chosen.push_back(&piece);
        break;
      }
  if (chosen.empty()) {
    std::vector<const Piece*> candidates;
    for (const Piece& piece : pieces)
      if (named.empty() ? piece.drawnUnnamed : piece.drawnUnmatched) candidates.push_back(&piece);
    // A negative Num draws nothing.
    chosen = RandomExtensions::TakeRandom(std::move(candidates), reward.Num(), random);
  }
  for (const Piece* piece : chosen) {
    kind.markOwned(*piece->id);
    DebugLogger::Log(kind.debugLine + *piece->id);
    RewardPopupInfo entry;
    entry.rewardType = reward.Type();
    if (kind.sentence)
      entry.message = engine::TextFormat::Format(
          TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(kind.sentence),
          *piece->shownName);
    else
      entry.icon = piece->icon;
    queue.push_back(std::move(entry));
  }
}

Kind FlagKind(const char* debugLine, std::string prefix, const char* sentence = nullptr) {
  return {debugLine, sentence, [prefix = std::move(prefix)](const std::string& id) {
            PlayerDataStore::SetCharacterUnlocked(prefix, id, 1);
          }};
}

// Pieces won by watching ads: unowned, flagged so and no default piece; any can be named.
template <class Item>
std::vector<Piece> AdsPrizes(const std::vector<std::shared_ptr<Item>>& items, const std::string& prefix,
                             bool iconSpriteOnly = false) {
  std::vector<Piece> pieces;
  pieces.reserve(items.size());
  for (const auto& item : items) {
    if (!item) continue;
    const bool prize = CharacterResourceCollection::IsAdsUnlockableLocked(*item, prefix);
    engine::Sprite* icon = iconSpriteOnly ? item->iconSprite.Get() : item->Icon();
    pieces.push_back({&item->id, prize, prize, true, icon, &item->id});
  }
  return pieces;
}

template <class Service>
void UnlockCustomObjects(const IReward& reward, const char* debugLine, const std::string& prefix,
                         engine::RandomSource* random, std::deque<RewardPopupInfo>& queue) {
  const CustomObjectCollection* collection = Service::Instance()->Collection();
  if (!collection) return;
  Unlock(reward, AdsPrizes(collection->collection, prefix), FlagKind(debugLine, prefix), random, queue);
}

// The catalogue's songs as pieces, owned under `prefix`; `drawn` gives a song's two draw rules from its
// owned state. A name selects only a song that offers its stage. None before there is a catalogue.
std::optional<std::vector<Piece>> SongPieces(
    const char* prefix, const std::function<std::pair<bool, bool>(const Song&, bool owned)>& drawn) {
  const LevelController* level = LevelController::ins.Get();
  const SongData* catalogue = level ? level->songData.Get() : nullptr;
  if (!catalogue) return std::nullopt;
  std::vector<Piece> pieces;
  pieces.reserve(catalogue->listSong.size());
  for (const SongPtr& song : catalogue->listSong) {
    if (!song) continue;
    const auto [unnamed, unmatched] = drawn(*song, PlayerDataStore::IsCharacterUnlocked(prefix, song->id));
    pieces.push_back({&song->id, unnamed, unmatched, song->isSelectBackground, nullptr, &song->songName});
  }
  return pieces;
}

}  // namespace

void RewardSystem::UnlockCharacters(const IReward& reward) {
  SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
  const CharacterResourceCollection* side = nullptr;
  std::string prefix;
  switch (reward.Type()) {
    case RewardType::UNLOCK_CHARACTER_SK:
      side = selected->selkas.Get();
      prefix = "SK-";
      break;
    case RewardType::UNLOCK_CHARACTER_OP:
      side = selected->opponents.Get();
      prefix = "OP-";
      break;
    default:
      side = selected->dorvins.Get();
      break;
  }
  if (!side) return;
  const std::string debugLine = "REWARD UNLOCK character :: " + prefix + " -- ";
  Unlock(reward, AdsPrizes(side->characterResources, prefix), FlagKind(debugLine.c_str(), prefix), random,
         rewardPopupQueue);
}

void RewardSystem::UnlockNoteSkins(const IReward& reward) {
  // The built-in list, never a downloaded one.
  const auto skins = engine::DataAssets::Load<ListNoteResourceCollection>(kBuiltInNoteSkins);
  if (!skins) return;
  Unlock(reward, AdsPrizes(skins->collection, "NOTE-", true), FlagKind("REWARD UNLOCK NOTE :: ", "NOTE-"),
         random, rewardPopupQueue);
}

void RewardSystem::UnlockBackgrounds(const IReward& reward) {
  // Only songs that offer their stage, and no default piece.
  const auto pieces = SongPieces("MAP-", [](const Song& song, bool owned) {
    const bool prize = song.isSelectBackground && !owned && !IsDefaultPiece(song.id);
    return std::pair{prize, prize};
  });
  if (!pieces) return;
  Unlock(reward, *pieces,
         FlagKind("REWARD UNLOCK Background :: ", "MAP-", "You are unlocked the background of song: {0}"),
         random, rewardPopupQueue);
}

void RewardSystem::UnlockMusicSongs(const IReward& reward) {
  // Unnamed draws take any unowned song, default pieces too; a name that matches nothing falls back to the
  // songs that offer their stage.
  const auto pieces = SongPieces("SONG-", [](const Song& song, bool owned) {
    return std::pair{!owned, !owned && song.isSelectBackground};
  });
  if (!pieces) return;
  Unlock(reward, *pieces,
         FlagKind("REWARD UNLOCK Music Song :: ", "SONG-", "You are unlocked the custom music of song: {0}"),
         random, rewardPopupQueue);
}

void RewardSystem::UnlockTouchEffects(const IReward& reward) {
  UnlockCustomObjects<SelectedTouchEffectResource>(reward, "REWARD UNLOCK TOUCH EFFECT :: ", "toucheffect-",
                                                   random, rewardPopupQueue);
}

void RewardSystem::UnlockComboTexts(const IReward& reward) {
  UnlockCustomObjects<SelectedComboTextResource>(reward, "REWARD UNLOCK COMBO TEXT :: ", "combotext-", random,
                                                 rewardPopupQueue);
}

void RewardSystem::UnlockHealthBars(const IReward& reward) {
  UnlockCustomObjects<SelectedHealthBarResource>(reward, "REWARD UNLOCK HEALTH BAR :: ", "healthbar-", random,
                                                 rewardPopupQueue);
}

void RewardSystem::UnlockComboTextsEachTurn(const IReward& reward) {
  UnlockCustomObjects<SelectedComboTextEachTurnResource>(
      reward, "REWARD UNLOCK COMBO TEXT :: ", "combotexteachturn-", random, rewardPopupQueue);
}

void RewardSystem::UnlockWeeks(const IReward& reward) {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  std::vector<Piece> pieces;
  pieces.reserve(level->weeksInfo.size());
  for (const WeekInfo& week : level->weeksInfo) {
    // Each week by its own flag: weeks of several mods share numbers.
    const bool locked = !level->IsWeekUnlocked(GameMode::StoryMode, week);
    pieces.push_back({&week.weekId, locked, locked, true, nullptr, &week.weekName});
  }
  Unlock(reward, pieces,
         {"REWARD UNLOCK WEEK :: ", "You are unlocked the week {0}",
          [](const std::string& id) { PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, id, 1); }},
         random, rewardPopupQueue);
}

}  // namespace tapline
