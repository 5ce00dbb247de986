#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/ui/popups/dialogs/popup.h"

namespace tapline {

// The rate-the-app dialog: a status line and two answers that change step by step (do you like the
// game; then review it now or later). Rating opens the store page and remembers "Rated", after which
// RandomShow never shows it again. Its texts are shown in the current language.
class RatePopup : public Popup {
 public:
  static constexpr const char* kRatedKey = "Rated";
  // Where RemindLater also quits the application (on Android).
  static constexpr const char* kQuitScene = "main";

  // The status texts, in English.
  static const std::string enjoy, like, dont_like;

  engine::Ref<engine::UiText> status;
  engine::Ref<engine::Button> btnYes, btnNo;

  void ShowLikeQuestion();
  void ShowLike();
  void showUnlike();
  void RateNow();
  void NotRate();
  void RemindLater();
  // One chance in three, while not rated, to show the like question.
  void RandomShow();

  void Start() override;

  static void Describe(engine::TypeBuilder<RatePopup>& type);

 private:
  using Step = void (RatePopup::*)();
  // Sets the status and both labels, and replaces the run-time click actions (the layout's stay).
  void SetStep(const std::string& text, const std::string& yesLabel, Step yes, const std::string& noLabel,
               Step no);
  void SetButton(engine::Button* button, const std::string& label, Step action);
};

}  // namespace tapline
