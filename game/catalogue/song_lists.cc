/*
 * Builds the song and week lists the game shows from the catalogue's flat song list. SongLists
 * sorts by mod, works out each record's week and unlock price, picks the songs of the current mode
 * and finds the newest among them; SongWeeks groups what is shown into weeks and links them.
 * Computing the record values is kept apart from writing them: the songs are shared, so a caller
 * can prepare the lists first and call WriteRecords later. Until then the values wait in
 * `unwritten`, matched to `all` by position, and Weeks reads week numbers from there.
 */
#include "game/catalogue/song_lists.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_map>

#include "engine/text/strings.h"
#include "game/core/game_config.h"

namespace tapline {

namespace {

// The full list in the configured mod order: the songs of each listed mod in turn, then the rest, each
// group in catalogue order.
std::vector<SongPtr> InModOrder(const std::vector<SongPtr>& songs, std::string_view modOrder) {
  if (modOrder.empty()) return songs;
  std::unordered_map<std::string, size_t> rank;
  // The first mention of a mod sets its rank, as try_emplace ignores a repeat: "m2,m1,m2" gives m2
  // rank 0 and m1 rank 1.
  for (const std::string& modId : engine::Strings::Split(modOrder, ",")) rank.try_emplace(modId, rank.size());
  struct Ranked {
    size_t rank;
    const SongPtr* song;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(songs.size());
  for (const SongPtr& song : songs) {
    const auto found = rank.find(song->ModOrWeekId());
    // Mods outside the order share the largest rank, so the stable sort puts them last in their
    // catalogue order.
    ranked.push_back({found == rank.end() ? std::numeric_limits<size_t>::max() : found->second, &song});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
  std::vector<SongPtr> ordered;
  ordered.reserve(songs.size());
  for (const Ranked& entry : ranked) ordered.push_back(*entry.song);
  return ordered;
}

// The values a build gives the full list's records, by position. Prices: an authored coin price first;
// then, with coin songs on, every k-th song from the first is sold for coins at a rising price and the rest
// are unlocked by ads. Weeks: consecutive songs of one week id form one week, counted from 0.
std::vector<SongRecordValues> RecordValuesOf(const std::vector<SongPtr>& all,
                                             const SongListSettings& settings) {
  std::vector<SongRecordValues> values;
  values.reserve(all.size());
  int week = -1;
  const std::string* lastWeekId = nullptr;
  for (const SongPtr& song : all) {
    SongRecordValues& value =
        values.emplace_back(SongRecordValues{song->unlockType, song->NumCoinUnlockRuntime(), song->week});
    // A numCoinUnlock of -1 means no authored price. With coin songs on, this price survives only
    // for the first song, since the loop below starts at 1 and overwrites the others.
    if (song->unlockType == SongUnlockType::BY_COIN && song->numCoinUnlock != -1)
      value.coinPrice = song->numCoinUnlock;
    // Only a change of id opens a new week, so the ids w1, w1, w2, w1 give weeks 0, 0, 1, 2.
    if (!lastWeekId || song->weekId != *lastWeekId) {
      lastWeekId = &song->weekId;
      ++week;
    }
    value.week = week;
  }
  const int k = settings.coinEvery;
  // Below 1 the price step is off, which also keeps the modulo and the division from a zero
  // divisor.
  if (k < 1) return values;
  for (size_t i = 1; i < all.size(); ++i) {
    const int position = static_cast<int>(i);
    SongRecordValues& value = values[i];
    if (position % k != 0) {
      value.unlockType = SongUnlockType::BY_ADS;
      value.coinPrice = -1;
    } else {
      value.unlockType = SongUnlockType::BY_COIN;
      // With k = 3, a first price of 100, a step of 30 and a cap of 120, position 3 costs 100,
      // position 6 comes to 130 and is capped to 120, while 1, 2, 4 and 5 are unlocked by ads. The
      // product is 64-bit so that a long list does not overflow an int before the cap applies.
      const int64_t price = settings.firstPrice + static_cast<int64_t>(position - k) * settings.priceStep / k;
      value.coinPrice = static_cast<int>(std::min<int64_t>(price, settings.priceCap));
    }
  }
  return values;
}

void Write(Song& song, const SongRecordValues& value) {
  song.unlockType = value.unlockType;
  song.NumCoinUnlockRuntime(value.coinPrice);
  song.week = value.week;
}

// The values each record of `all` ends with; a song listed twice takes its last position's.
std::unordered_map<const Song*, const SongRecordValues*> FinalValues(
    const std::vector<SongPtr>& all, const std::vector<SongRecordValues>& values) {
  std::unordered_map<const Song*, const SongRecordValues*> final;
  final.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) final[all[i].get()] = &values[i];
  return final;
}

int WeekOfSong(const Song& song, const WeekOf& weekOf) {
  return weekOf ? weekOf(song) : song.week;
}

SongLists ListsOf(const std::vector<SongPtr>& songs, const SongListSettings& settings,
                  const SongListMode& mode, bool writeRecords) {
  SongLists lists;
  lists.all = InModOrder(songs, settings.modOrder);
  // Must follow the sorting, since weeks and prices depend on the position in the sorted list.
  lists.unwritten = RecordValuesOf(lists.all, settings);
  if (writeRecords) lists.WriteRecords();
  // An event's copies take none of the written values.
  lists.shown = ShownSongs::Of(mode, lists.all, settings.version);
  const std::vector<SongPtr> newest = NewestSongs(lists.shown.list, settings.newSongs);
  lists.newCount = newest.size();
  if (!newest.empty()) lists.newFrom = newest.back()->CreatedDate();
  return lists;
}

}  // namespace

SongListSettings SongListSettings::Current() {
  SongListSettings settings;
  settings.modOrder = GameConfig::LIST_MOD_ID_SORTED;
  if (GameConfig::IS_COIN_SYSTEM_ENABLED >= 1)
    settings.coinEvery = GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN;
  settings.firstPrice = GameConfig::NUM_COIN_UNLOCK_EACH_SONG;
  settings.priceStep = GameConfig::NUM_COIN_INCREASE_FOR_EACH_SONG_NEED_UNLOCK;
  // A configured cap below 1 means practically no cap.
  settings.priceCap =
      GameConfig::MAX_COIN_NEED_TO_UNLOCK_SONG < 1 ? 99999999 : GameConfig::MAX_COIN_NEED_TO_UNLOCK_SONG;
  settings.version = GameConfig::GAME_VERSION_INT();
  settings.newSongs = GameConfig::NUM_SONGS_NEW_IN_LIST;
  settings.maxWeekShown = GameConfig::MAX_WEEK_SHOW_IN_GAME;
  return settings;
}

ShownSongs ShownSongs::Of(const SongListMode& mode, const std::vector<SongPtr>& all, int version) {
  std::vector<SongPtr> list;
  switch (mode.mode) {
    case GameMode::StoryMode:
      for (const SongPtr& song : all)
        if (!song->isFreePlayOnly) list.push_back(song);
      break;
    case GameMode::EventMode:
      if (!mode.eventWeeks) {
        list = mode.fixed;
        break;
      }
      for (size_t i = 0; i < mode.eventWeeks->size(); ++i)
        for (const SongPtr& song : all)
          if (song->weekId == (*mode.eventWeeks)[i]) {
            // Songs are copied because `week` becomes the position in eventWeeks, which must not
            // reach the shared record: for the weeks w5, w2, songs of w5 get 0 and those of w2 get
            // 1.
            SongPtr copy = std::make_shared<Song>(Song::Copy(*song));
            copy->week = static_cast<int>(i);
            list.push_back(std::move(copy));
          }
      break;
    case GameMode::CharacterTest:
    case GameMode::FreePlayHtml5:
      list = mode.fixed;
      break;
    case GameMode::FreePlayNoteUp:
    case GameMode::StoryModeNoteUp:
      for (const SongPtr& song : all)
        if (song->hasNoteUpMode && !song->isFreePlayOnly) list.push_back(song);
      break;
    // These returns skip the filter below, so the list shown stays as it was handed in. The second
    // value is the song's position in `all`, -1 if it is absent and 0 if no id is asked for.
    case GameMode::PracticeFreePlay: {
      // Practice keeps the list shown and selects its song in the full list by id.
      if (!mode.practiceSongId) return {mode.fixed, 0};
      auto found = std::find_if(all.begin(), all.end(),
                                [&](const SongPtr& song) { return song->id == *mode.practiceSongId; });
      return {mode.fixed, found == all.end() ? -1 : static_cast<int>(found - all.begin())};
    }
    default:
      list = all;
      break;
  }
  // Both version bounds are inclusive: at version 120, a song for 100 to 120 stays and one for 100
  // to 119 goes.
  std::erase_if(list, [version](const SongPtr& song) {
    return !song->isShow || song->minEngineVersion > version || version > song->maxEngineVersion;
  });
  return {std::move(list), std::nullopt};
}

WeekIndex WeekIndex::Of(const std::vector<WeekInfo>& weeks) {
  WeekIndex index;
  index.byNumber_.reserve(weeks.size());
  index.byId_.reserve(weeks.size());
  for (size_t i = 0; i < weeks.size(); ++i) {
    // A week number or id that occurs twice keeps its first row. The values are positions in
    // `weeks`, so the index fits only that list in that order.
    index.byNumber_.try_emplace(weeks[i].week, i);
    index.byId_.try_emplace(weeks[i].weekId, i);
  }
  return index;
}

std::optional<size_t> WeekIndex::Number(int week) const {
  const auto found = byNumber_.find(week);
  return found == byNumber_.end() ? std::nullopt : std::optional<size_t>(found->second);
}

std::optional<size_t> WeekIndex::Id(std::string_view weekId) const {
  const auto found = byId_.find(weekId);
  return found == byId_.end() ? std::nullopt : std::optional<size_t>(found->second);
}

std::map<int, WeekHead> WeekHeads(const std::vector<SongPtr>& list, int last, const WeekOf& weekOf) {
  // The map is ordered, so InfosOf gets its weeks by ascending number. The heads are bare
  // pointers, valid while the songs of `list` live.
  std::map<int, WeekHead> heads;
  for (const SongPtr& song : list) {
    const int week = WeekOfSong(*song, weekOf);
    if (week < 0 || week > last) continue;
    WeekHead& head = heads[week];
    if (!head.first)
      head.first = song.get();
    else if (!head.second)
      head.second = song.get();
  }
  return heads;
}

int LastWeekShown(const std::vector<SongPtr>& list, int maxWeekShown, const WeekOf& weekOf) {
  // Takes the week of the last song, not the highest one, so a list ordered by week is assumed. A
  // last song in week 7 with a limit of 5 gives 5.
  return list.empty() ? 0 : std::min(WeekOfSong(*list.back(), weekOf), maxWeekShown);
}

std::vector<SongPtr> NewestSongs(const std::vector<SongPtr>& list, int count) {
  // Each date is parsed once, and only the wanted head is ordered: a big catalogue has many songs.
  struct Dated {
    engine::DateTime created;
    size_t position;
  };
  std::vector<Dated> dated;
  dated.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) dated.push_back({list[i]->CreatedDate(), i});
  // The count is clamped before the cast, as -1 would otherwise turn into a huge size; 5 wanted
  // from a list of 3 gives 3.
  const size_t wanted = std::min(dated.size(), static_cast<size_t>(std::max(0, count)));
  // Newest first; equal dates keep list order.
  std::partial_sort(dated.begin(), dated.begin() + static_cast<std::ptrdiff_t>(wanted), dated.end(),
                    [](const Dated& a, const Dated& b) {
                      return a.created != b.created ? a.created > b.created : a.position < b.position;
                    });
  std::vector<SongPtr> newest;
  newest.reserve(wanted);
  for (size_t i = 0; i < wanted; ++i) newest.push_back(list[dated[i].position]);
  return newest;
}

std::vector<WeekInfo> SongWeeks::InfosOf(const std::vector<SongPtr>& list, int last, const WeekOf& weekOf) {
  std::vector<WeekInfo> infos;
  for (const auto& [week, head] : WeekHeads(list, last, weekOf)) {
    // The tutorial does not speak for its week if another song can: with the tutorial first and a
    // second song present, that one supplies the names and the icon.
    const Song& song = *(head.first->id == Song::TutorialId && head.second ? head.second : head.first);
    WeekInfo info;
    info.week = week;
    info.weekId = song.weekId;
    info.weekName = song.singer;
    // The mod id falls back to the part of the song id before the first underscore, so "abc_one"
    // gives "abc", and without an underscore to the week id.
    if (!song.modId.empty())
      info.modId = song.modId;
    else if (const size_t cut = song.id.find('_'); cut != std::string::npos)
      info.modId = song.id.substr(0, cut);
    else
      info.modId = song.weekId;
    info.modName = song.modName.empty() ? song.singer : song.modName;
    info.iconOP = song.opCharacterIcon;
    infos.push_back(std::move(info));
  }
  return infos;
}

SongWeeks SongWeeks::Of(std::vector<WeekInfo> infos, std::vector<WeekRelationship>* authored) {
  SongWeeks weeks{std::move(infos), {}, {}};
  weeks.index = WeekIndex::Of(weeks.infos);
  const std::vector<WeekInfo>& rows = weeks.infos;
  std::unordered_map<std::string_view, WeekRelationship*> authoredById;
  // Without authored relations the map stays empty and every week takes the default chain. The
  // first relation for a week id wins.
  if (authored)
    for (WeekRelationship& relation : *authored) authoredById.try_emplace(relation.weekId, &relation);
  // An id the list lacks counts as week 0 in the order; such ids are left out anyway.
  const auto weekOf = [&](std::string_view weekId) {
    const std::optional<size_t> at = weeks.index.Id(weekId);
    return at ? rows[*at].week : 0;
  };
  const auto unknown = [&](const std::string& weekId) { return !weeks.index.Id(weekId); };
  weeks.relationships.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& weekId = rows[i].weekId;
    const auto found = authoredById.find(weekId);
    WeekRelationship relation;
    if (found != authoredById.end()) {
      std::vector<std::string>& next = found->second->nextWeeksId;
      // This sorts the caller's own relation in place, by week number. The copy made next is the
      // one trimmed, so the authored relation keeps ids this list lacks.
      std::stable_sort(next.begin(), next.end(),
                       [&](const std::string& a, const std::string& b) { return weekOf(a) < weekOf(b); });
      relation = *found->second;
      // Relations come with downloads and may name weeks this list lacks.
      std::erase_if(relation.nextWeeksId, unknown);
      std::erase_if(relation.nextWeeksIdCanUnlock, unknown);
      std::erase_if(relation.previousWeeksId, unknown);
    } else {
      // Weeks without an authored relation are chained to their neighbours: of the rows w1, w2,
      // w3, w2 gets next w3 and previous w1, while w1 has no previous and w3 no next.
      relation.weekId = weekId;
      if (i + 1 < rows.size()) {
        relation.nextWeeksId = {rows[i + 1].weekId};
        relation.nextWeeksIdCanUnlock = {rows[i + 1].weekId};
      }
      if (i > 0) relation.previousWeeksId = {rows[i - 1].weekId};
    }
    weeks.relationships.push_back(std::move(relation));
  }
  return weeks;
}

SongLists SongLists::Of(const std::vector<SongPtr>& songs, const SongListSettings& settings,
                        const SongListMode& mode) {
  return ListsOf(songs, settings, mode, true);
}

SongLists SongLists::Unwritten(const std::vector<SongPtr>& songs, const SongListSettings& settings,
                               const SongListMode& mode) {
  return ListsOf(songs, settings, mode, false);
}

void SongLists::WriteRecords() {
  // A song listed twice ends with its last position's values, as in FinalValues. Clearing
  // afterwards makes a second call do nothing and sends Weeks back to the records' own `week`.
  for (size_t i = 0; i < unwritten.size() && i < all.size(); ++i) Write(*all[i], unwritten[i]);
  unwritten.clear();
}

SongWeeks SongLists::Weeks(int maxWeekShown, std::vector<WeekRelationship>* authored) const {
  WeekOf weekOf;
  std::unordered_map<const Song*, const SongRecordValues*> final;
  // While values are still unwritten, weeks come from them, found by the song's address. An
  // event's copies have other addresses and fall back to their own `week`.
  if (!unwritten.empty()) {
    final = FinalValues(all, unwritten);
    weekOf = [&final](const Song& song) {
      const auto found = final.find(&song);
      return found == final.end() ? song.week : found->second->week;
    };
  }
  const std::vector<SongPtr>& list = shown.list;
  return SongWeeks::Of(SongWeeks::InfosOf(list, LastWeekShown(list, maxWeekShown, weekOf), weekOf), authored);
}

}  // namespace tapline
