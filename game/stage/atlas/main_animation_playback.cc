// Playback of a flattened timeline and the play interface of menu figures.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/culture.h"
#include "engine/text/number_format.h"
#include "game/stage/atlas/main_animation.h"

namespace tapline {
namespace {

// The invariant culture keeps the decimal point the same in every locale; a number that fails to
// format appears as NaN.
std::string Rgba(const std::array<float, 4>& c) {
  std::string text = "RGBA(";
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) text += ", ";
    text += engine::NumberFormat::Format(c[i], "F3", engine::CultureInfo::Invariant()).ValueOr("NaN");
  }
  return text + ")";
}

engine::SpriteRenderer* RendererOf(const TimelineObjectState& state) {
  return state.sceneObject ? state.sceneObject->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Applies the current frame to the states that have sprites and then moves currentFrame on, so a
// caller that needs the frame just shown must read it beforehand.
void MainAnimation::UpdateTimeline(float /*elapsed*/) {
  const int k = currentFrame;
  const bool logging = engine::Log::Enabled(engine::LogLevel::kInfo);
  for (const auto& [name, state] : LayerStateObjDICT) {
    if (state->spriteNames.empty()) continue;
    engine::SpriteRenderer* renderer = RendererOf(*state);
    if (!renderer) continue;
    if (auto shown = state->spriteNames.find(k); shown != state->spriteNames.end()) {
      if (auto entry = spriteTable.find(shown->second); entry != spriteTable.end()) {
        renderer->SetSprite(entry->second.sprite.Get());
        // Flips are only ever switched on.
        if (entry->second.rotated) {
          renderer->SetFlipX(true);
          renderer->SetFlipY(true);
          if (logging) engine::Log::Info("Rotated " + state->name + " " + entry->second.name);
        }
      }
    }
    if (auto order = state->sortingOrders.find(k); order != state->sortingOrders.end()) {
      renderer->SetSortingOrder(-order->second);
      if (logging) engine::Log::Info("Sorting Order " + state->name + " " + std::to_string(order->second));
    }
    if (auto colour = state->colorTransforms.find(k); colour != state->colorTransforms.end() && logging)
      engine::Log::Info("Color " + state->name + " " + Rgba(colour->second->multiplier) + " " +
                        Rgba(colour->second->offset));
  }
  // In a range of 10 to 19 within 30 frames, frame 19 gives 20 and goes back to 10. A timeline
  // duration of 0 skips the remainder, which would divide by zero.
  int64_t next = int64_t{k} + 1;
  if (const int duration = MainTimeline().TimelineDuration; duration != 0) next %= duration;
  if (next > endFrame) next = startFrame;
  currentFrame = static_cast<int>(next);
}

// Plays through an Animator: one on this object comes first, and only without it are the children
// searched. The flattened timeline is not started here; the overload with a target does that.
void MainAnimation::PlayAnimation(const std::string& state) {
  if (engine::Animator* animator = GetComponent<engine::Animator>()) {
    HideAllGameObjects();
    animator->Play(state);
    return;
  }
  PlayAnimationInChild(state);
}

// Starts the flattened timeline on the frames of one label. The range ends just before the nearest
// later label: with labels at 0, 10 and 25 in 40 frames, the second plays 10 to 24 and the third
// 25 to 39. An unknown clip plays the whole timeline.
void MainAnimation::PlayAnimation(const std::string& clip, engine::GameObject* /*target*/) {
  ApplyMainScaling();
  const int last = std::max(MainTimeline().TimelineDuration - 1, 0);
  startFrame = 0;
  endFrame = last;
  if (auto label = frameLabels.find(clip); label != frameLabels.end()) {
    startFrame = label->second;
    // The labels are looked up by name, not ordered by frame, so all of them are scanned for the
    // smallest later frame.
    for (const auto& [other, frame] : frameLabels)
      if (frame > startFrame && frame - 1 < endFrame) endFrame = frame - 1;
  }
  PlayGameObject(mainGameObject->name, clip);
  currentFrame = startFrame;
  playing_ = true;
  stepTime_ = 0;
}

void MainAnimation::PlayAnimationInChild(const std::string& state) {
  engine::GameObject* self = GetGameObject();
  if (!self) return;
  if (MainAnimation* player = self->GetComponentInChildren<MainAnimation>()) player->HideAllGameObjects();
  if (engine::Animator* animator = self->GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

// Walks the states depth first from objectName and returns how many distinct ones it reaches.
// Names without a state are skipped, and no state is changed.
int MainAnimation::PlayGameObject(const std::string& objectName, const std::string& /*clip*/) {
  // Names found again under another path may lead back up the tree: each object is visited once.
  std::unordered_set<std::string> visited;
  std::vector<std::string> pending{objectName};
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    auto state = LayerStateObjDICT.find(name);
    if (state == LayerStateObjDICT.end() || !visited.insert(name).second) continue;
    // Pushed in reverse, so the stack hands the children back in their order of creation.
    for (auto child = state->second->childNames.rbegin(); child != state->second->childNames.rend(); ++child)
      pending.push_back(*child);
  }
  return static_cast<int>(visited.size());
}

void MainAnimation::HideAllGameObjects() {
  for (const auto& [name, state] : LayerStateObjDICT)
    if (!state->spriteNames.empty())
      if (engine::SpriteRenderer* renderer = RendererOf(*state)) renderer->SetEnabled(false);
}

void MainAnimation::ApplyMainScaling() {
  const engine::Vector3 s = mainDecomposedMatrix->Scaling;
  if (std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z) || (s.x == 1 && s.y == 1 && s.z == 1)) return;
  if (!mainGameObject->sceneObject) return;
  engine::Transform* root = mainGameObject->sceneObject->GetTransform();
  const engine::Vector3 scale = root->LocalScale();
  // A factor of 0 counts as 1, so an axis without a scale does not flatten the figure.
  const auto factor = [](float f) { return f == 0 ? 1.0f : f; };
  root->SetLocalScale({scale.x * factor(s.x), scale.y * factor(s.y), scale.z * factor(s.z)});
}

// Counts the files whose extension contains "png" and whose name contains "spritemap", both
// matched by case. A folder that cannot be listed gives an error, not a count of 0.
engine::Result<int> MainAnimation::SpriteCount(const std::filesystem::path& folder) {
  engine::Result<std::vector<std::string>> files = engine::Files::ListFiles(folder);
  if (!files) return engine::Error{files.ErrorMessage()};
  int count = 0;
  for (const std::string& file : files.Value())
    count += engine::Files::Extension(file).find("png") != std::string::npos &&
             engine::Files::FileNameWithoutExtension(file).find("spritemap") != std::string::npos;
  return count;
}

// Visibility is not carried over from earlier frames as sprite and order are: a renderer without a
// sprite entry for this very frame is disabled.
void MainAnimation::ShowOnlyFrame(int frame) {
  for (const auto& [name, state] : LayerStateObjDICT)
    if (engine::SpriteRenderer* renderer = state->spriteNames.empty() ? nullptr : RendererOf(*state))
      renderer->SetEnabled(state->spriteNames.contains(frame));
}

void MainAnimation::Update() {
  if (!playing_) return;
  // The negated comparison also catches NaN. Without a usable rate, each call moves on by one
  // frame.
  if (!(framerate > 0) || !std::isfinite(framerate)) {
    const int shown = currentFrame;
    UpdateTimeline(engine::Time::DeltaTime());
    ShowOnlyFrame(shown);
    return;
  }
  // One step per 1/framerate s of scaled time; a long frame catches up by at most the range's length.
  const float period = 1 / framerate;
  stepTime_ += engine::Time::DeltaTime();
  const int most = std::max(endFrame - startFrame + 1, 1);
  int steps = 0;
  // At 24 frames per second, a call that adds 0.1 s to an empty stepTime_ takes 2 steps and leaves
  // about 0.017 s for the next call.
  while (stepTime_ >= period && steps < most) {
    const int shown = currentFrame;
    UpdateTimeline(period);
    ShowOnlyFrame(shown);
    stepTime_ -= period;
    ++steps;
  }
  // After a full range the time still owed is dropped, so a long stall is not replayed over the
  // following calls.
  if (steps == most) stepTime_ = 0;
}

}  // namespace tapline
