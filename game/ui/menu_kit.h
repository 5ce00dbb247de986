#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// The menu kit drawn by tools/make_art: panels, buttons, tabs, toggles, icons, the spinner and the logo.
// The screens and the popups dress their widgets in it through these.

// A picture of the kit ("Sprites/Ui/<name>"), null when it cannot be had. The panels and buttons carry
// their 9-slice border, and so do the frames ("… frame").
engine::Sprite* MenuSprite(const std::string& name);
// Makes the image show the kit's picture `name` 9-sliced and untinted; false (the image unchanged) when
// it cannot be had.
bool SliceMenuSprite(engine::UiImage& image, const std::string& name);
// Gives the button the kit's face on `face` (its target image): the plain picture, swapped for the pressed
// one while pressed and the disabled one while not interactable; false (both unchanged) when the pictures
// cannot be had.
bool DressMenuButton(engine::Button& button, engine::UiImage& face);

}  // namespace tapline
