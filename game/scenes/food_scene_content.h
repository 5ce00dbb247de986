#pragma once

namespace tapline {

class FoodGameController;

// The food mode's scene ("Game" + the mode's name): the game scene played by FoodGameController with its
// excerpt clock and HUD, and a table of four covered disks before the scene's own player.
FoodGameController* ComposeFoodGame();
// The "GameResultFood" scene: the disks eaten and the table's score beside their bests.
void ComposeFoodResult();
// Registers both scenes, the foods ("Food/<id>") and the types they name.
void RegisterFoodContent();

}  // namespace tapline
