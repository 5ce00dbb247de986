#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// A full-screen overlay for one wait: its background fades in, a percentage rises by itself (a fake
// progress, frame by frame, up to 99) unless the caller shows its own text, and after EndLoading it fades
// out and the overlay object is destroyed; the next Instance() makes a fresh one. Nothing cancels a pending
// destroy: a StartLoading while it fades out fades it in again, and it still goes when the earlier fade
// time is up. At time scale 0 EndLoading destroys it at once, since a wait of game time would never end.
class AlphaLoading : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "AlphaLoadingCanvas";

  int maxTimeDestroy = 999999;  // seconds of game time before the overlay removes itself
  engine::Ref<engine::UiText> loadingText;
  engine::Ref<engine::UiImage> bg;
  int progress = 0;
  std::string progressSuffix = "%";
  std::vector<int> progressSteps = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
  float elapsedTime = 0;
  bool isCustomText = false;

  // The overlay, made from the template when there is none (or the last one was destroyed) and kept across
  // scene loads; null (logged) when the template is missing.
  static AlphaLoading* Instance();

  void StartLoading(float fadeTime);
  void EndLoading(float fadeTime);
  // The percentage goes on rising unseen.
  void ShowCustomLoadingText(const std::string& text);

  // A second overlay that wakes while one exists removes its own object.
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<AlphaLoading>& type);

 private:
  void ResetProgress();
  void UpdateProgress();
  void ShowProgress();
  void FadeTo(float alpha, float duration);
  void FadeOutAndDestroy(float fadeTime);
  engine::Routine DestroyAfterCor(float seconds);
};

}  // namespace tapline
