/*
 * Plays a text file on a label as a timed sequence run by a coroutine. Start cuts the file into
 * pages, and RevealPages adds a line, waits its beats and goes on through the pages. Both OnClick
 * and the coroutine advance pageIndex, so a new reveal goes through StartReveal, which stops the
 * running one first.
 */
#include "game/ui/popups/localisation/set_ui_text_from_file.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/text/strings.h"
#include "engine/text/text_case.h"

namespace tapline {

void SetUITextFromFile::Describe(engine::TypeBuilder<SetUITextFromFile>& type) {
  type.Field("uiText", &SetUITextFromFile::uiText)
      .Field("textFile", &SetUITextFromFile::textFile)
      .Field("textDisplayBeat", &SetUITextFromFile::textDisplayBeat)
      .Field("bpm", &SetUITextFromFile::bpm)
      .Operation("OnClick", &SetUITextFromFile::OnClick);
}

std::vector<std::string> SetUITextFromFile::CutPages(std::string_view text) {
  // Pages are cut before lines because the page mark contains the line mark: "a--b\n--c" gives the
  // pages "a--b" and "c".
  return engine::Strings::Split(text, "\n--");
}

std::vector<std::string> SetUITextFromFile::CutLines(std::string_view page) {
  const std::vector<std::string> alternatives = engine::Strings::Split(page, "++");
  // The page "a--b++c" shows either the lines "a" and "b" or the single line "c". A page with one
  // alternative draws no random number.
  const std::string& drawn =
      alternatives.size() > 1 ? alternatives[engine::Random::Range(0, static_cast<int>(alternatives.size()))]
                              : alternatives.front();
  return engine::Strings::Split(drawn, "--");
}

void SetUITextFromFile::Start() {
  const engine::TextAsset* file = textFile.Get();
  pages = CutPages(file ? file->Text() : std::string());
  pageIndex = 0;
  StartReveal();
}

void SetUITextFromFile::OnClick() {
  ++pageIndex;
  // With three pages, a click on the last one moves the index from 2 to 3 and ends the show.
  if (pageIndex >= static_cast<int>(pages.size())) {
    engine::Destroy(GetGameObject());
    return;
  }
  StartReveal();
}

void SetUITextFromFile::StartReveal() {
  // Two reveals running together would overwrite each other's text and both advance pageIndex.
  if (reveal_) StopCoroutine(reveal_);
  CheckTiming();
  reveal_ = StartCoroutine(RevealPages());
}

void SetUITextFromFile::CheckTiming() {
  // A line counter modulo an empty list, or beats of an endless or negative length, have no meaning.
  if (!textDisplayBeat.empty() && bpm > 0 && std::isfinite(bpm)) return;
  engine::Log::Error("SetUITextFromFile on '" + GetGameObject()->Name() +
                     "': needs a beat value and a tempo above 0; using the defaults");
  if (textDisplayBeat.empty()) textDisplayBeat = kDefaultDisplayBeats;
  // Written as a negated comparison so that NaN, which compares false with everything, is replaced
  // too.
  if (!(bpm > 0) || !std::isfinite(bpm)) bpm = kDefaultBpm;
}

engine::Routine SetUITextFromFile::RevealPages() {
  // Counts lines across pages, so the beat pattern runs on over a page change; only a new reveal
  // starts it at 0.
  size_t shown = 0;
  // Seconds per beat: at the default 103 this is about 0.58, so a line of 3 beats stays about 1.75
  // seconds.
  const float beat = 60 / bpm;
  while (pageIndex < static_cast<int>(pages.size())) {
    std::string text;
    if (engine::UiText* widget = uiText.Get()) widget->SetText(text);
    for (const std::string& line : CutLines(pages[pageIndex])) {
      text += "\n" + engine::TextCase::ToUpper(line);
      if (engine::UiText* widget = uiText.Get()) widget->SetText(text);
      // The beat list wraps around: with the 12 default values the 13th line (shown is 12) takes
      // the first value, 3, again.
      co_yield engine::Wait::Seconds(textDisplayBeat[shown % textDisplayBeat.size()] * beat);
      ++shown;
    }
    ++pageIndex;
  }
  engine::Destroy(GetGameObject());
}

}  // namespace tapline
