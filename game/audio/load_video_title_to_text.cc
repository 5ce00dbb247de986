/*
 * Copies the stream's title, as it stands at that moment, into the text when SetVideoTitle is
 * called; a title that changes afterwards needs another call.
 */
#include "game/audio/load_video_title_to_text.h"

namespace tapline {

void LoadVideoTitleToText::Describe(engine::TypeBuilder<LoadVideoTitleToText>& type) {
  type.Field("textMesh", &LoadVideoTitleToText::textMesh)
      .Field("player", &LoadVideoTitleToText::player)
      .Operation("SetVideoTitle", &LoadVideoTitleToText::SetVideoTitle);
}

void LoadVideoTitleToText::SetVideoTitle() {
  engine::UiText* text = textMesh.Get();
  const engine::VideoSiteStream* stream = player.Get();
  if (text && stream) text->SetText(stream->Title());
}

}  // namespace tapline
