#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Shows a text resource page by page on a text widget, in capitals: each line is added (after a line
// break) and stays its number of beats of a fixed tempo before the next. Pages are cut at "\n--", a
// page's alternatives at "++" (one drawn each time the page shows) and its lines at "--". After the last
// page, or a skip past it, the whole object is destroyed.
class SetUITextFromFile : public engine::Component {
 public:
  static constexpr float kDefaultBpm = 103;
  inline static const std::vector<float> kDefaultDisplayBeats = {3, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1};

  engine::Ref<engine::UiText> uiText;
  engine::Ref<engine::TextAsset> textFile;
  // Beats each shown line stays, used in turn and repeated; must hold a value.
  std::vector<float> textDisplayBeat = kDefaultDisplayBeats;
  // Must be above 0.
  float bpm = kDefaultBpm;
  std::vector<std::string> pages;
  int pageIndex = 0;

  static void Describe(engine::TypeBuilder<SetUITextFromFile>& type);

  void Start() override;
  // Skips to the next page, shown from its first line with the beat list from its start.
  void OnClick();

  static std::vector<std::string> CutPages(std::string_view text);
  // The lines of one alternative of the page, drawn with the game's random generator.
  static std::vector<std::string> CutLines(std::string_view page);

 private:
  engine::Routine RevealPages();
  void StartReveal();
  // An empty beat list or a tempo that is not above 0 falls back to the defaults (logged).
  void CheckTiming();

  engine::RoutineHandle reveal_;
};

}  // namespace tapline
