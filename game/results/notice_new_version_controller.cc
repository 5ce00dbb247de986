/*
 * Decides whether a song's week is listed as having a newer game version and, if so, puts a popup
 * between the player and the next step. The step travels as a callback: it runs at once when there
 * is nothing to offer, or from the popup's No button. PassNewVersionNotice is the entry for
 * callers that do not know whether a controller exists.
 */
#include "game/results/notice_new_version_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a value that itself contains the placeholder
  // is not replaced again and cannot loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Orange(const std::string& text) {
  return "<color=#FF8000>" + text + "</color>";
}

}  // namespace

void NoticeNewVersionController::Describe(engine::TypeBuilder<NoticeNewVersionController>&) {}

void NoticeNewVersionController::Awake() {
  ins = this;
}

bool NoticeNewVersionController::HasNewVersionOfWeek(std::string_view weekId) {
  const std::string_view list = GameConfig::WEEK_ID_HAS_NEW_VERSION;
  // Walks the list entry by entry. With "w1,w12" and the id "w12", the first entry "w1" ends at
  // comma 2 and differs, start becomes 3, and the rest "w12" matches. Comparing whole entries
  // keeps "w1" from matching inside "w12".
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    if (list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start) ==
        weekId)
      return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

bool NoticeNewVersionController::HasNewVersionOfSong(const Song& song) {
  return HasNewVersionOfWeek(song.weekId);
}

std::string NoticeNewVersionController::Message(const Song& song) {
  std::string message = GameConfig::NEW_VERSION_GAME_DIALOG_MESSAGE;
  ReplaceAll(message, "{song_name}", Orange(song.songName));
  ReplaceAll(message, "{week_name}", Orange(song.singer));
  return message;
}

void NoticeNewVersionController::CheckAndShowNewGameVersionPopup(const Song* song,
                                                                 const std::string& newGameUrl,
                                                                 std::function<void()> next) {
  // A null song, an unlisted week and an absent popup all end in the same branch, so the caller's
  // step is not lost when nothing can be shown.
  CommonPopup* popup = song && HasNewVersionOfSong(*song) ? CommonPopup::ins() : nullptr;
  if (!popup) {
    if (next) next();
    return;
  }
  TextTranslator* texts = TextTranslator::Instance();
  const std::string yes = texts ? texts->GetCurrentLanguageText("text_3012", "Yes") : "Yes";
  const std::string no = texts ? texts->GetCurrentLanguageText("text_3013", "No") : "No";
  // Both callbacks run after this method has returned, so they own what they need: the address is
  // copied and the step is moved in. The Yes callback does not call the step.
  popup->Show(
      "New Version", Message(*song), yes,
      [newGameUrl] {
        if (engine::Status opened = engine::Services::Urls().Open(newGameUrl); !opened)
          engine::Log::Error("The new version's page does not open: " + opened.ErrorMessage());
      },
      no,
      [next = std::move(next)] {
        // The popup is looked up again at the click and hidden before the step runs, so a popup
        // opened by the step is not the one hidden.
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
        if (next) next();
      },
      false);
}

void PassNewVersionNotice(const Song* song, std::function<void()> next) {
  if (NoticeNewVersionController* notice = NoticeNewVersionController::ins.Get())
    notice->CheckAndShowNewGameVersionPopup(song, GameConfig::NEW_VERSION_GAME_URL, std::move(next));
  else if (next)
    next();
}

}  // namespace tapline
