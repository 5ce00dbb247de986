/*
 * Routes the engine's review question through the game's shared dialog. The installed callback
 * looks the dialog up when the question is asked, translates the texts at that moment and passes
 * the player's yes or no back to the engine.
 */
#include "game/scenes/store_review_hooks.h"

#include <memory>
#include <utility>

#include "engine/services/review_question.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void ConnectStoreReview() {
  engine::SetReviewQuestion([](engine::ReviewAnswer answer) {
    CommonPopup* dialog = CommonPopup::ins();
    // Without a dialog the question ends here and `answer` is not called.
    if (!dialog) return;
    const auto text = [](const char* english) {
      return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
    };
    // Either button answers once; a tap outside or the back key leaves it unanswered, as a "not now".
    auto shared = std::make_shared<engine::ReviewAnswer>(std::move(answer));
    // Both button callbacks hold a copy of `reply`, so they share one answer through the pointer.
    // It is swapped for null before it is called, which makes a second press, even one during the
    // call, find nothing to run.
    const auto reply = [shared](bool yes) {
      if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
      if (*shared) std::exchange(*shared, nullptr)(yes);
    };
    dialog->Show(
        text("Thank you for playing!"), text("Would you leave us a review on the app's store page?"),
        text("Review now"), [reply] { reply(true); }, text("Later"), [reply] { reply(false); }, true);
  });
}

}  // namespace tapline
