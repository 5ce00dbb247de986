#pragma once

namespace tapline {

// The tutorial's templates: the hand and the warning marker (world sprites drawn over the notes) and the
// three hint dialogues, each a box above the middle of the screen (clear of the tap line) with the guide's
// portrait and its text per language from "Dialogue/<template>[-<language code>]".
void RegisterTutorialContent();

}  // namespace tapline
