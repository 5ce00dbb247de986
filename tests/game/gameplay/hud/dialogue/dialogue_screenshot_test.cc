// The dialogue box and the paged text drawn offscreen; the frames go to the test's temporary folder
// ("dialogue/").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/dialogue/tutorial_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/popups/localisation/set_ui_text_from_file.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// Gives an otherwise empty scene the two things a captured frame needs, a tagged camera and a
// renderer. The tests then fill the scene with a box or a paged text and judge the frame by its
// pixels.
class DialogueScreenshotTest : public SceneSwitchTest {
 protected:
  DialogueScreenshotTest() {
    engine::Screen::SetResolution(360, 640);
    SettingController::SetCurrentLanguage(1);
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // A black background adds nothing to WhitePixels, and the mirrored-box test also needs it
    // where it expects a dark pixel beside the tail.
    camera->SetBackgroundColor({0, 0, 0, 1});
    // The result is dropped; the call is made for its effect, so that the world has its renderer
    // before the first capture.
    world_->Service<engine::Renderer>();
  }

  engine::Image Capture(const std::string& name) {
    return engine::testing::CaptureFrame(*world_, "dialogue", name);
  }
  // Bright, nearly white pixels (the text) in rows [top, bottom) of columns [left, right).
  static int WhitePixels(const engine::Image& frame, int left, int right, int top, int bottom) {
    int white = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint8_t* p = frame.At(x, y);
        // The three colour channels must all pass 200, so a pure red pixel (255, 0, 0) does not
        // count. The fourth byte is not looked at.
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
      }
    return white;
  }
  // Registers the text under its path first and then loads it by that path, so the dialog gets a
  // handle from Resources. Each test uses a path of its own, so one text cannot answer for
  // another.
  engine::Ref<engine::TextAsset> Text(const std::string& path, const std::string& text) {
    RegisterResource(
        path, std::make_unique<engine::TextAsset>(path, std::vector<uint8_t>(text.begin(), text.end())));
    return engine::Resources::Load<engine::TextAsset>(path);
  }
  // Adding 0.5 rounds to the nearest frame; the cast alone would lose a frame whenever the
  // quotient lands just under a whole number.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_F(DialogueScreenshotTest, TheBoxOneSecondIntoAFortyCharacterLine) {
  engine::GameObject* box = engine::Instantiate(engine::Templates::Load(TutorialController::kWrongTap));
  Dialog* dialog = box->GetComponent<Dialog>();
  // With the list emptied, the text set next is the one the box types, which the exact check on
  // the letters needs.
  dialog->listDialogTextAsset.clear();
  // The part between the colons picks the speaker and is not typed: after one second the box holds
  // 20 letters W and nothing else.
  dialog->dialogTextAsset = Text("tests/dialogue/forty", ":lumi:" + std::string(40, 'W'));
  dialog->Load("", nullptr);
  Seconds(1.0);
  const engine::Image half = Capture("box-typing");
  EXPECT_EQ(dialog->dialogText->Text(), std::string(20, 'W'));
  EXPECT_TRUE(dialog->opPlayer->ActiveInHierarchy()) << "the speaker's portrait";
  // The box: above the middle of the screen, clear of the tap line.
  const int top = half.height * 23 / 100, bottom = half.height * 45 / 100;
  // In a frame 640 rows high the band runs from row 147 up to, but not including, row 288.
  const int typed = WhitePixels(half, 0, half.width, top, bottom);
  EXPECT_GT(typed, 0);
  // The first second typed 20 letters, so the other 20 need one more second; the extra 0.1 s is a
  // margin.
  Seconds(1.1);
  const engine::Image whole = Capture("box-typed");
  // Twice the letters should give about twice the white. Asking for more than one and a half
  // times, say over 1500 after 1000, leaves room for white in the band that does not grow with the
  // text.
  EXPECT_GT(WhitePixels(whole, 0, whole.width, top, bottom), typed * 3 / 2) << "the other 20 drawn later";
}

TEST_F(DialogueScreenshotTest, TheBoxOfASpeakerFarLeftIsMirrored) {
  engine::AnimatorController states;
  // The test adds one trigger and no states, so no animation can overwrite the scale that the
  // dialog gives the box.
  states.parameters.push_back({"-open", engine::AnimatorParameterType::Trigger});
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("Dialog", {360, 640});
  auto* dialog = canvas->GetGameObject()->AddComponent<Dialog>();
  auto* frame = engine::CreateUiObject("Box", canvas->GetTransform())->GetComponent<engine::RectTransform>();
  frame->SetAnchorMin({0, 0});
  // With zero offsets the box fills its anchors: the full width and the lowest 30 % of the screen,
  // rows 448 to 639 of 640.
  frame->SetAnchorMax({1, 0.3f});
  frame->SetOffsetMin({});
  frame->SetOffsetMax({});
  auto* marker = engine::CreateUiObject("Tail", frame->GetTransform())->GetComponent<engine::RectTransform>();
  marker->SetAnchorMin({0, 0});
  // The tail covers the left fifth of the box, columns 0 to 71 of 360. Mirrored, it covers 288 to
  // 359.
  marker->SetAnchorMax({0.2f, 1});
  marker->SetOffsetMin({});
  marker->SetOffsetMax({});
  marker->GetGameObject()->AddComponent<engine::UiImage>()->SetColor({1, 0, 0, 1});
  auto* animator = frame->GetGameObject()->AddComponent<engine::Animator>();
  animator->ChangeController(&states);
  dialog->animBoxState = animator;
  dialog->dialogText = engine::CreateUiObject("Text", frame->GetTransform())->AddComponent<engine::UiText>();
  // The object's name matches the marker in the text, and its x of -3 makes it the far-left
  // speaker.
  engine::GameObject* speaker = engine::GameObject::Create("orin");
  speaker->GetTransform()->SetPosition({-3, 0, 0});
  dialog->opPlayer = speaker;
  dialog->dialogTextAsset = Text("tests/dialogue/left", ":orin:hey");
  // Hidden before Load, so finding the red tail in the frame also proves that loading a dialogue
  // brings the canvas back.
  canvas->GetGameObject()->SetActive(false);

  dialog->Load("", nullptr);
  Step();
  const engine::Image shot = Capture("box-mirrored");
  EXPECT_EQ(frame->GetGameObject()->GetTransform()->LocalScale(), engine::Vector3(-1, 1, 1));
  // Both samples lie on row 576 of 640, inside the box: column 324 is in the mirrored tail, column
  // 36 where the tail would be without mirroring.
  const uint8_t* right = shot.At(shot.width * 9 / 10, shot.height * 9 / 10);
  const uint8_t* left = shot.At(shot.width / 10, shot.height * 9 / 10);
  EXPECT_GT(right[0], 200) << "the box's tail is drawn on the right";
  EXPECT_LT(left[0], 50);
}

TEST_F(DialogueScreenshotTest, ThePagedTextInCapitalsAfterItsSecondLine) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("Credits", {360, 640});
  auto* rect = engine::CreateUiObject("Text", canvas->GetTransform())->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({});
  rect->SetOffsetMax({});
  auto* text = rect->GetGameObject()->AddComponent<engine::UiText>();
  text->SetFontSize(40);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::TextAnchor::UpperCenter);
  auto* paged = canvas->GetGameObject()->AddComponent<SetUITextFromFile>();
  paged->uiText = text;
  auto file = std::make_unique<engine::TextAsset>("pages", std::vector<uint8_t>{});
  const std::string pages = "thank you--for playing--the end";
  file = std::make_unique<engine::TextAsset>("pages", std::vector<uint8_t>(pages.begin(), pages.end()));
  // The component gets a plain pointer while the test keeps ownership, so the asset has to live
  // through the steps below.
  paged->textFile = file.get();
  Step();
  const engine::Image first = Capture("paged-first-line");
  // About 1.86 s: long enough for the second part of the text, too short for the third, so "the
  // end" must still be absent.
  Seconds(3.2 * 60 / 103);
  const engine::Image second = Capture("paged-second-line");
  EXPECT_EQ(text->Text(), "\nTHANK YOU\nFOR PLAYING");
  // White text on black makes the count grow with each added line, so the whole frame can be
  // compared.
  EXPECT_GT(WhitePixels(second, 0, second.width, 0, second.height),
            WhitePixels(first, 0, first.width, 0, first.height));
}

}  // namespace
}  // namespace tapline::testing
