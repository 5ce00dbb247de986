/*
 * Builds the object tree a CharacterBuilderView works on and wires each part into the view's
 * fields; every call creates a new set, so the GIF description fuzz test loads its scene before
 * each call.
 */
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/modes/maker/character_builder_view.h"
#include "game/stage/character_gif.h"

namespace tapline::fuzzing {

// The character builder with its boxes, its four row templates and a form holder, in the open scene. Its
// preview stands inactive, so nothing it is told to load is fetched.
inline CharacterBuilderView* MakeCharacterBuilder() {
  const auto child = [](const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    return object;
  };
  engine::GameObject* templates = engine::GameObject::Create("Templates");
  // Switched off before any template is added, so the rows are built under an inactive parent and
  // stay inactive in the hierarchy.
  templates->SetActive(false);
  auto* view = engine::GameObject::Create("Builder")->AddComponent<CharacterBuilderView>();
  view->bpm = 100;
  view->textTemplate = child("Label", templates->GetTransform())->AddComponent<engine::UiText>();
  view->inputFieldTemplate = child("Field", templates->GetTransform())->AddComponent<engine::InputField>();
  // The view is handed only this row's text; the input field sits on a child and has to be reached
  // through the row. The toggle row nests its label the same way.
  engine::GameObject* inlineRow = child("Inline", templates->GetTransform());
  view->inlineInputFieldTemplate = inlineRow->AddComponent<engine::UiText>();
  child("Field", inlineRow->GetTransform())->AddComponent<engine::InputField>();
  engine::GameObject* toggle = child("Toggle", templates->GetTransform());
  view->toggleTemplate = toggle->AddComponent<engine::Toggle>();
  child("Label", toggle->GetTransform())->AddComponent<engine::UiText>();
  view->transformInputFieldHolder = engine::GameObject::Create("Form")->GetTransform();
  view->inputFieldData = engine::GameObject::Create("Json")->AddComponent<engine::InputField>();
  view->inputFieldData->SetMultiLine(true);
  view->inputFieldId = engine::GameObject::Create("Id")->AddComponent<engine::InputField>();
  view->tFloor = engine::GameObject::Create("Floor")->GetTransform();
  engine::GameObject* preview = engine::GameObject::Create("Preview");
  // Comes before AddComponent, so the CharacterGif is never attached to an active object.
  preview->SetActive(false);
  view->character = preview->AddComponent<CharacterGif>();
  return view;
}

}  // namespace tapline::fuzzing
