#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/gif_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/scenes/character_content.h"
#include "game/stage/animation_tick.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/character_gif.h"
#include "game/ui/animation/image_scale_tick.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline::testing {

// A 48 kHz clip of `seconds`, silent but for a 20 ms pulse from each of `beats` (seconds into the clip).
inline std::unique_ptr<engine::AudioClip> PulseClip(const std::string& name, const std::vector<float>& beats,
                                                    float seconds) {
  constexpr int kRate = 48000;
  std::vector<float> samples(static_cast<size_t>(seconds * kRate), 0);
  for (float beat : beats) {
    const auto first = static_cast<size_t>(std::lround(beat * kRate));
    for (size_t i = first; i < first + kRate / 50 && i < samples.size(); ++i) samples[i] = 0.8f;
  }
  return engine::AudioClip::Create(name, 1, kRate, std::move(samples));
}

// An output the device reports truthfully: its latency beyond one block, its block and the frame rate.
struct ReportedOutput {
  double latencyMs;
  int block;
  int hz;
};
inline const std::vector<ReportedOutput> kReportedOutputs = {
    {0, 256, 60}, {43, 1024, 144}, {43, 4096, 30}, {400, 256, 30}, {400, 4096, 144}, {100, 1024, 60}};

// The output as a test's name.
inline std::string OutputName(const ::testing::TestParamInfo<ReportedOutput>& info) {
  return "Latency" + std::to_string(static_cast<int>(info.param.latencyMs)) + "Block" +
         std::to_string(info.param.block) + "At" + std::to_string(info.param.hz) + "Hz";
}

inline std::string Describe(const ReportedOutput& output) {
  return std::to_string(static_cast<int>(output.latencyMs)) + " ms, block " + std::to_string(output.block) +
         ", " + std::to_string(output.hz) + " Hz";
}

// A capturing virtual device of that output, with a little callback jitter, as the World's.
inline engine::VirtualAudioDevice& UseReportedOutput(const ReportedOutput& output) {
  engine::VirtualAudioDevice::Config config;
  config.format = {48000, output.block, output.block + static_cast<int>(output.latencyMs * 48)};
  config.capture = true;
  config.jitterSeconds = 0.002;
  return engine::AudioSystem::Current().UseVirtualDevice(config);
}

// The listener of a capturing virtual device: when each pulse that the device played reaches the ear, in
// real seconds on the frame clock, the latency the device does not report included. Found in the captured
// sound itself, so it is the truth the game's clock has to meet.
class PulseListener {
 public:
  explicit PulseListener(const engine::VirtualAudioDevice& device) : device_(device) {}

  // Looks at what the device pulled since the last call; call after every frame.
  void Scan() {
    const std::vector<float>& captured = device_.Captured();
    const double rate = device_.Format().sampleRate;
    if (2 * scanned_ > captured.size()) scanned_ = 0;  // the device started afresh (a change of output)
    for (; 2 * scanned_ + 1 < captured.size(); ++scanned_) {
      const float level = std::abs(captured[2 * scanned_]);
      if (level >= 0.4f && quiet_ >= kQuietFrames) {
        const double sample = static_cast<double>(device_.CaptureStart()) + static_cast<double>(scanned_);
        heard_.push_back(engine::Time::State().unscaledTime - (device_.HeardSample() - sample) / rate);
      }
      quiet_ = level < 0.01f ? quiet_ + 1 : 0;
    }
  }
  const std::vector<double>& Heard() const { return heard_; }
  // The heard pulse nearest `time`, minus `time`; infinity before any.
  double FromNearestHeard(double time) const {
    double best = INFINITY;
    for (double heard : heard_)
      if (std::abs(heard - time) < std::abs(best)) best = heard - time;
    return best;
  }

 private:
  static constexpr int64_t kQuietFrames = 480;  // 10 ms of silence before a pulse
  const engine::VirtualAudioDevice& device_;
  size_t scanned_ = 0;
  int64_t quiet_ = kQuietFrames;
  std::vector<double> heard_;
};

// Presses off the beat, in seconds, late positive: inside and outside the perfect band, both ways; the
// first late, as a press can be timed early only once a beat has been heard.
inline const std::vector<double> kOffBeatPresses = {0.012, -0.060, 0.045, -0.018,
                                                    0.090, -0.035, 0.027, -0.085};

// A player who presses each player note's lane on its heard beat, or `offsets` off it (seconds, late
// positive; the first note's not early), and lets go 50 ms later, with presses stamped at those instants as
// a platform stamps its events; and a watcher of each note's approach. A beat not heard yet is foreseen
// from the first one heard and the chart. Per note (by chart time): when it reached the perfect line, in
// real time, and the offset it was judged at; per press, when it came.
class OnBeatPlayer {
 public:
  struct Note {
    double crossedAt = NAN;     // real seconds on the frame clock
    double judgedOffset = NAN;  // seconds, late positive, from the note's height at the press
    JudgementState judgement = JudgementState::BAD;
  };

  OnBeatPlayer(GameController& game, PulseListener& listener, std::vector<float> beats, size_t firstPulse,
               std::vector<double> offsets = {})
      : game_(game),
        listener_(listener),
        beats_(std::move(beats)),
        offsets_(std::move(offsets)),
        firstPulse_(firstPulse) {
    offsets_.resize(beats_.size(), 0);
    hits_ = game.onTouchBox([this](BoxBase* note) {
      if (note->isOpponent) return;
      Note& seen = notes_[note->noteStartTime];
      seen.judgedOffset = note->touchDistance / game_.boxSpeed;
      seen.judgement = note->boxState;
    });
  }
  ~OnBeatPlayer() { game_.onTouchBoxRemove(hits_); }
  OnBeatPlayer(const OnBeatPlayer&) = delete;
  OnBeatPlayer& operator=(const OnBeatPlayer&) = delete;

  // One frame of `seconds`: presses due by its start go in first, then the frame runs.
  void Step(double seconds) {
    engine::InputState& input = engine::Input::State();
    const double start = engine::Time::State().unscaledTime + seconds;
    for (auto it = releases_.begin(); it != releases_.end();) {
      if (it->first > start) break;
      input.PushPointerUp(it->second.finger, it->second.point, it->first);
      it = releases_.erase(it);
    }
    for (double at = PressTime(); at <= start; at = PressTime()) {
      pressedAt_.push_back(at);
      const int lane = static_cast<int>(pressed_ % 4);
      const Press press{100 + lane, {GameplayScene::kLaneX[static_cast<size_t>(lane)], 0}};
      input.PushPointerDown(press.finger, press.point, at);
      releases_.emplace(at + 0.05, press);
      ++pressed_;
    }
    engine::World::Current().Step(seconds);
    listener_.Scan();
    Watch();
  }
  bool Done() const { return pressed_ == beats_.size() && releases_.empty(); }
  const std::map<float, Note>& Notes() const { return notes_; }
  const std::vector<double>& PressedAt() const { return pressedAt_; }

 private:
  // The next press's instant; infinity until the song's first beat is heard, and after the last press.
  double PressTime() const {
    const std::vector<double>& heard = listener_.Heard();
    if (pressed_ >= beats_.size() || firstPulse_ >= heard.size()) return INFINITY;
    const double beat = firstPulse_ + pressed_ < heard.size()
                            ? heard[firstPulse_ + pressed_]
                            : heard[firstPulse_] + static_cast<double>(beats_[pressed_] - beats_[0]);
    return beat + offsets_[pressed_];
  }

  struct Press {
    int finger;
    engine::Vector2 point;
  };

  // A note moves at boxSpeed a second of song time: from its last height above the line (wherever the line
  // stands now), when it gets there.
  void Watch() {
    const float line = game_.GetPerfectAreaPosition(false).y;
    const double now = engine::Time::State().unscaledTime;
    const float speed = game_.boxSpeed * engine::Time::TimeScale();
    for (const GameObjectPool* pool : {game_.boxSquarePool.get(), game_.boxSquareLongPool.get()}) {
      if (!pool) continue;
      for (const auto& object : pool->InUseList()) {
        const BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
        if (!note || note->isOpponent) continue;
        const float y = note->GetTransform()->Position().y;
        if (object->ActiveSelf() && !note->isTouched && y >= line)
          notes_[note->noteStartTime].crossedAt = now + (y - line) / speed;
      }
    }
  }

  GameController& game_;
  PulseListener& listener_;
  std::vector<float> beats_;
  std::vector<double> offsets_;
  size_t firstPulse_;
  size_t pressed_ = 0;
  std::vector<double> pressedAt_;
  std::multimap<double, Press> releases_;
  std::map<float, Note> notes_;
  GameController::NoteCallbackId hits_{};
};

// A stage beat effect on `clock`: an animator that rests until the trigger "Beat" starts its 0.4 s "Pulse",
// and the effect that sets the trigger on every beat. Watched after every frame, it notes when each pulse
// effectively started: the frame's time less what the pulse had run by then.
class BeatEffect {
 public:
  explicit BeatEffect(BPMTick& clock) {
    controller_.SetName("Pulse");
    const engine::SpriteClip rest{.name = "rest", .length = 1, .loop = true};
    const engine::SpriteClip pulse{.name = "pulse", .length = 0.4f};
    engine::AnimatorTransition onBeat;
    onBeat.to = "Pulse";
    onBeat.trigger = "Beat";
    controller_.states = {{"Rest", rest, 1, {}, {}}, {"Pulse", pulse, 1, {}, {}}};
    controller_.anyStateTransitions = {onBeat};
    engine::GameObject* object = engine::GameObject::Create("BeatEffect");
    animator_ = object->AddComponent<engine::Animator>();
    animator_->ChangeController(&controller_);
    auto* tick = object->AddComponent<AnimationTick>();
    tick->animators = {engine::Ref<engine::Animator>(animator_)};
    tick->triggerName = "Beat";
    clock.Add(object);
  }
  BeatEffect(const BeatEffect&) = delete;
  BeatEffect& operator=(const BeatEffect&) = delete;

  void Watch() {
    const engine::AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo();
    const float run = state.normalizedTime * state.length;
    const bool pulsing = state.IsName("Pulse");
    if (pulsing && run < lastRun_) starts_.push_back(engine::Time::State().unscaledTime - run);
    lastRun_ = pulsing ? run : INFINITY;
  }
  const std::vector<double>& Starts() const { return starts_; }

 private:
  engine::AnimatorController controller_;
  engine::Animator* animator_ = nullptr;
  float lastRun_ = INFINITY;
  std::vector<double> starts_;
};

// A scale pulse from 1 to 2 and back, each half kHalf with the default ease (out-quad), ticked by
// `clock`. While it grows its scale tells how long ago it started: watched after every frame, it notes that
// start in the frames well inside a growing half (by the heard beats), where the ease still moves fast
// enough to be read.
class ScalePulse {
 public:
  static constexpr float kHalf = 0.2f;

  explicit ScalePulse(BPMTick& clock) {
    engine::GameObject* object = engine::GameObject::Create("ScalePulse");
    transform_ = object->GetTransform();
    transform_->SetLocalScale({1, 1, 1});
    auto* tick = object->AddComponent<ImageScaleTick>();
    tick->scale = {2, 2};
    tick->time = kHalf;
    clock.Add(object);
  }

  void Watch(const PulseListener& listener) {
    const double now = engine::Time::State().unscaledTime;
    const double sinceHeard = -listener.FromNearestHeard(now);
    if (sinceHeard <= 0.01 || sinceHeard >= 0.75 * kHalf) return;
    const double eased = std::clamp(static_cast<double>(transform_->LocalScale().x) - 1, 0.0, 1.0);
    starts_.push_back(now - kHalf * (1 - std::sqrt(1 - eased)));
  }
  const std::vector<double>& Starts() const { return starts_; }

 private:
  engine::Transform* transform_ = nullptr;
  std::vector<double> starts_;
};

// Watched after every frame: each dance pose the character shows, when its GIF effectively started (the
// frame's time less what the GIF has run, at its speed), and in each frame the GIF frame it showed.
class DanceWatch {
 public:
  struct Seen {
    const engine::GifPlayback* gif;
    double start, now;
    int frame;
  };

  void Watch(const CharacterGif& dancer) {
    const engine::GifPlayback* gif = dancer.currentPlayer.Get();
    if (!gif || !dancer.curAnim.starts_with("dance") || gif->Speed() <= 0 || gif->TimeLength() <= 0) {
      shown_ = nullptr;
      return;
    }
    const double now = engine::Time::State().unscaledTime;
    const double run = gif->Time() / gif->Speed();
    if (gif != shown_ || run < lastRun_) starts_.push_back(now - run);
    shown_ = gif;
    lastRun_ = run;
    seen_.push_back({gif, starts_.back(), now, gif->CurrentFrame()});
  }
  const std::vector<double>& Starts() const { return starts_; }
  const std::vector<Seen>& Frames() const { return seen_; }

  // Whether the frame shown is the one a GIF started at `beat` shows at `seen.now` (it loops forever), or
  // that frame's change lies within `line` seconds.
  static bool AsTheBeatAsks(const Seen& seen, double beat, double line) {
    const engine::GifPlayback& gif = *seen.gif;
    const double into = std::fmod((seen.now - beat) * gif.Speed(), gif.TimeLength());
    double frameStart = 0;
    int expected = 0;
    for (; expected + 1 < gif.FrameCount() && frameStart + gif.FrameDelay(expected) <= into; ++expected)
      frameStart += gif.FrameDelay(expected);
    const double fromChange = std::min(into - frameStart, frameStart + gif.FrameDelay(expected) - into);
    return seen.frame == expected || fromChange / gif.Speed() <= line;
  }

 private:
  const engine::GifPlayback* shown_ = nullptr;
  double lastRun_ = 0;
  std::vector<double> starts_;
  std::vector<Seen> seen_;
};

// A copy of the GIF character template playing the shipped description `id`, as the cosmetic record gives
// it, loaded to its end with `step` running a frame at a time; null when it does not load. Its GIFs are
// fetched off the frame loop, so the wait is in real time as well as in frames.
template <class Step>
CharacterGif* ShippedGifDancer(const std::string& id, Step step) {
  RegisterCharacterContent();
  engine::GameObject* model = engine::Templates::Load("Prefabs/dv-gif-prefab");
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / "Characters" / id / (id + ".json"));
  if (!model || !text) return nullptr;
  engine::Result<CharacterGifData> description = CharacterGifData::FromJson(text.Value());
  if (!description) return nullptr;
  model->GetComponent<CharacterGif>()->characterData = description.Value();
  auto* dancer = engine::Instantiate(model)->GetComponent<CharacterGif>();
  dancer->StartCoroutine(dancer->LoadCharacterResource());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int i = 0; !dancer->isLoaded && (i < 600 || std::chrono::steady_clock::now() < until); ++i) step();
  return dancer->isLoaded ? dancer : nullptr;
}

}  // namespace tapline::testing
