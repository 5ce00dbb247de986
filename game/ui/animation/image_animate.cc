/*
 * Steps through a sprite list over time and writes the current frame to whichever targets the
 * object has. Both forms of Play go through Run, which swaps in the list and resets the timer and
 * index; Update then advances them until a one-shot run ends or Stop is called. Frame changes go
 * through UpdateSprite, which brings the index into range.
 */
#include "game/ui/animation/image_animate.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace tapline {

void ImageAnimate::Start() {
  targetImage = GetComponent<engine::UiImage>();
  targetRenderer = GetComponent<engine::SpriteRenderer>();
  currentSprites = spriteList;
  if (autoPlay) Play();
}

void ImageAnimate::Update() {
  if (currentSprites.empty() || !(targetImage || targetRenderer) || !(timeChange > 0) || !isAnimating ||
      !(isLoop || frameIndex <= Length()))
    return;
  frameTimer += engine::Time::DeltaTime();
  if (frameTimer > timeChange) {
    UpdateSprite(frameIndex);
    ++frameIndex;
    // Subtracting keeps the surplus: with timeChange 0.1, a 0.25 second frame shows one sprite and
    // leaves 0.15, so the next update steps again.
    frameTimer -= timeChange;
  }
  // frameIndex already points at the next frame here: a one-shot list of 3 ends when it reaches 3,
  // after frame 2 was shown.
  if (frameIndex >= Length() && !isLoop) isAnimating = false;
}

void ImageAnimate::Run(const SpriteList& sprites) {
  currentSprites = sprites;
  frameTimer = 0;
  frameIndex = 0;
  isAnimating = true;
  UpdateSprite(0);
}

void ImageAnimate::Play() {
  Run(spriteList);
}

void ImageAnimate::Play(const std::string& name) {
  for (const ImageAnimateData& data : dataList)
    if (data.name == name) return Run(data.spriteList);
  Play();
}

void ImageAnimate::Stop() {
  isAnimating = false;
  frameIndex = Length() - 1;
  UpdateSprite(frameIndex);
}

void ImageAnimate::UpdateSpriteList(const SpriteList& sprites) {
  spriteList = sprites;
  Play();
}

void ImageAnimate::UpdateSprite(int index) {
  // Also keeps the modulo below from dividing by zero.
  if (currentSprites.empty()) return;
  // A negative index (a check box over an empty default list) counts from the end, never outside the list.
  const int length = Length();
  // With 4 frames, index -1 gives 3 and index 5 gives 1.
  engine::Sprite* sprite = currentSprites[static_cast<size_t>(((index % length) + length) % length)].Get();
  if (engine::UiImage* image = targetImage.Get()) image->SetSprite(sprite);
  if (engine::SpriteRenderer* renderer = targetRenderer.Get()) renderer->SetSprite(sprite);
}

void ImageAnimate::Describe(engine::TypeBuilder<ImageAnimate>& type) {
  type.Field("spriteList", &ImageAnimate::spriteList)
      .Field("dataList", &ImageAnimate::dataList)
      .Field("timeChange", &ImageAnimate::timeChange)
      .Field("isLoop", &ImageAnimate::isLoop)
      .Field("autoPlay", &ImageAnimate::autoPlay)
      .Operation("Play", static_cast<void (ImageAnimate::*)()>(&ImageAnimate::Play))
      .Operation<const std::string&>("Play", &ImageAnimate::Play)
      .Operation("Stop", &ImageAnimate::Stop)
      .Operation<int>("UpdateSprite", &ImageAnimate::UpdateSprite);
}

}  // namespace tapline
