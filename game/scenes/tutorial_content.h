#pragma once

namespace tapline {

// The tutorial's templates: the hand and the warning marker (world sprites drawn over the notes) and the
// three hint dialogues, each a box above the middle of the screen (clear of the tap line) with the guide's
// portrait and its text per language from "Dialogue/<template>[-<language code>]"; and the first-launch
// tutorial's win and lose dialogues, boxes of the same look with the texts "Dialogue/tutorial-win" and
// "Dialogue/tutorial-lose".
void RegisterTutorialContent();

}  // namespace tapline
