#include "game/scenes/debug_console_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "game/devtools/debug_console_window.h"
#include "game/devtools/debug_list.h"
#include "game/devtools/debug_music_timebar.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// Over the scene-loading overlay, so a command can be typed while a scene loads.
constexpr int kConsoleSortingOrder = 2000;
const engine::Color kWindowShade{0.04f, 0.05f, 0.09f, 1};
const engine::Color kLineColor{1, 1, 1, 0.12f};

engine::UiText* TopLeftLabel(engine::RectTransform* rect, int fontSize) {
  engine::UiText* label = MakeLabel(rect, "", fontSize);
  label->SetAlignment(engine::TextAnchor::UpperLeft);
  return label;
}

}  // namespace

engine::Button* MakeDeveloperButton(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    const std::string& label) {
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, "");
  LabelOf(button)->SetText(label);
  return button;
}

void EnsureDebugConsole() {
  if (engine::FindObjectOfType<DebugConsoleWindow>(true)) return;
  engine::Canvas* canvas = MakeScreenCanvas("DebugConsole", kConsoleSortingOrder);
  engine::GameObject* root = canvas->GetGameObject();
  engine::DontDestroyOnLoad(root);
  auto* console = root->AddComponent<DebugConsoleWindow>();
  engine::Transform* top = canvas->GetTransform();

  engine::RectTransform* window =
      MakePanel("Window", top, {0.02f, 0.3f}, {0.98f, 0.985f}, kWindowShade, true);
  engine::Transform* inside = window->GetTransform();
  // A developer's word, not translated.
  engine::UiText* title = MakeLeftLabel(MakeRect("Title", inside, {0.04f, 0.92f}, {0.7f, 0.99f}), "", 34);
  title->SetText("Debug console");
  FitToBox(title, 34);
  title->SetBold(true);
  Bind(MakeDeveloperButton("BtnClose", inside, {0.74f, 0.925f}, {0.97f, 0.99f}, "Close"), console, "Toggle");

  // The commands in two columns of six: twelve with the game's "dst".
  for (const auto& [left, right] : {std::pair{0.03f, 0.5f}, std::pair{0.52f, 0.98f}}) {
    engine::UiText* column = TopLeftLabel(MakeRect("Commands", inside, {left, 0.6f}, {right, 0.91f}), 18);
    // A long label shrinks on a narrow screen rather than breaking its row in two.
    FitToBox(column, 18);
    console->commandColumns.emplace_back(column);
  }

  MakePanel("LogBack", inside, {0.02f, 0.14f}, {0.98f, 0.585f}, kLineColor, false);
  console->logText = TopLeftLabel(MakeRect("Log", inside, {0.03f, 0.15f}, {0.97f, 0.575f}), 18);

  engine::RectTransform* box =
      MakePanel("CommandLine", inside, {0.03f, 0.02f}, {0.74f, 0.12f}, kFieldColor, true);
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(
      MakeLeftLabel(MakeRect("Text", box->GetTransform(), {0.04f, 0}, {0.96f, 1}), "", 26));
  field->onEndEdit.AddPersistentListener(
      {engine::Ref<engine::Object>(console), "Submit", engine::Argument()});
  console->commandLine = field;
  Bind(MakeDeveloperButton("BtnRun", inside, {0.77f, 0.02f}, {0.97f, 0.12f}, "Run"), console, "Submit");
  console->window = window->GetGameObject();
  window->GetGameObject()->SetActive(false);

  // The way in for a screen without a keyboard: a small tab on the top edge, above the screens' own
  // headers, between the back button at their left and their centred title (their list buttons take the
  // right); hidden while the window is open.
  engine::Button* open = MakeDeveloperButton("BtnDebugConsole", top, {0.18f, 0.966f}, {0.3f, 0.998f}, ">_");
  FitToBox(LabelOf(open), 28);
  Bind(open, console, "Toggle");
  console->openButton = open->GetGameObject();
  open->GetGameObject()->SetActive(false);
}

void ComposeDebugTools(std::vector<engine::Ref<engine::GameObject>> testObjects) {
  EnsureDebugConsole();
  engine::GameObject::Create("DebugList")->AddComponent<DebugList>()->listTestObjects =
      std::move(testObjects);
}

void RegisterDebugConsoleContent() {
  engine::ComponentType::Of<DebugConsoleWindow>();
  engine::ComponentType::Of<DebugList>();
  engine::ComponentType::Of<DebugMusicTimebar>();
}

}  // namespace tapline
