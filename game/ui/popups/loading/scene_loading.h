#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The full-screen loading overlay over scene changes, game entries and downloads. One copy of the template
// kTemplatePath, kept across scenes: a screen raises it, the scene changes underneath, and the arriving
// screen (or a download) lowers it. While up it shows a random picture and a number that climbs on its own
// towards 99 %, or a custom text; when loading seems stuck it offers a skip button.
class SceneLoading : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "SceneLoadingCanvas";
  static constexpr int kPercentStepCount = 18;
  // The localisation entry the stalled loading labels its skip button with; its English text is the id, so
  // the template labels the button with it from the start (the song-data wait shows the button as it is).
  static constexpr const char* kSkipTextId = "CANCEL";

  // The overlay placed first; copies the template on first use. Null only when the template is missing.
  static SceneLoading* Instance();
  // The overlay if one exists, without making one.
  static SceneLoading* Existing() { return instance.Get(); }
  // What an arriving screen does once it is ready: lowers the overlay when one is up (none is made just to
  // be lowered).
  static void EndIfShowing() {
    if (SceneLoading* loading = Existing(); loading && loading->IsShowing()) loading->EndLoading();
  }

  inline static engine::Ref<SceneLoading> instance;

  engine::Ref<engine::UiText> loadingText;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> content;
  // Runs when hiding starts (the exit animation).
  engine::EventList<> onHide;
  // From the start of hiding to the overlay's deactivation.
  float animTime = 0.2f;
  engine::Ref<engine::UiImage> loadingImage;
  std::vector<engine::Ref<engine::Sprite>> loadingSprites;
  engine::Ref<engine::GameObject> btnSkip;
  // What a click on the skip button does first. Kept across loadings until set again.
  std::function<void()> OnSkip;
  bool endLoadingOnSkip = true;
  int percent = 0;
  float timeStartLoading = 0;
  float timeShowSkipButton = 10;
  bool isStallCheckDone = false;
  std::string percentSuffix = "%";
  std::array<int, kPercentStepCount> percentSteps{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
  bool isCustomText = false;
  std::string defaultFont;

  static void Describe(engine::TypeBuilder<SceneLoading>& type);

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartLoading();
  void EndLoading();
  // A text in place of the number until the next StartLoading; the number goes on counting unseen.
  void ShowCustomLoadingText(const std::string& text);
  void ShowCustomLoadingTextWithSkipButton(const std::string& text, std::function<void()> onSkip,
                                           bool endLoadingOnSkip);
  void OnClickSkip();

  // Visible from StartLoading until a hide has run its course.
  bool IsShowing() const;

 private:
  void UpdateLoadingText();
  void UpdatePercent();
  void ShowSkipButton();
  void ShowContent();
  void HideContent();
  void BeginHide();
  engine::Routine HideCor();
};

}  // namespace tapline
