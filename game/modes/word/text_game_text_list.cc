/*
 * Lists a word row's time, weight and words for the record builder under their member names.
 */
#include "game/modes/word/text_game_text_list.h"

namespace tapline {

void TextGameTextList::Describe(engine::RecordBuilder<TextGameTextList>& r) {
  r.Field("time", &TextGameTextList::time)
      .Field("percent", &TextGameTextList::percent)
      .Field("listText", &TextGameTextList::listText);
}

}  // namespace tapline
