#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace tapline {

struct Song;

// Before a next play of a song whose week has a newer version of the game (WEEK_ID_HAS_NEW_VERSION, a
// comma list matched exactly, entries untrimmed), offers that version: the common popup "New Version"
// with NEW_VERSION_GAME_DIALOG_MESSAGE, its "{song_name}" and "{week_name}" (the song's singer) in
// orange. Yes opens the address and leaves the popup up; No hides it and goes on. Any other song goes on
// at once. The result panel's next and replay buttons pass through it.
class NoticeNewVersionController : public engine::Component {
 public:
  inline static engine::Ref<NoticeNewVersionController> ins;

  static void Describe(engine::TypeBuilder<NoticeNewVersionController>& type);
  void Awake() override;

  void CheckAndShowNewGameVersionPopup(const Song* song, const std::string& newGameUrl,
                                       std::function<void()> next);
  static bool HasNewVersionOfSong(const Song& song);
  static bool HasNewVersionOfWeek(std::string_view weekId);
  static std::string Message(const Song& song);
};

// CheckAndShowNewGameVersionPopup with NEW_VERSION_GAME_URL on the controller there is, else `next` at once.
void PassNewVersionNotice(const Song* song, std::function<void()> next);

}  // namespace tapline
