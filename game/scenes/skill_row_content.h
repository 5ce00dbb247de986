#pragma once

#include "engine/core/transform.h"
#include "engine/font/text_style.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

struct GameScene;
enum class NoteTravel;
class SkillContainerController;

// The skill row of play: empty, filled by the load with the player character's active skills. It sits
// where no note shows: under the time bar, right of the middle, between the top rows and the notes'
// spawn line (left of the lanes on a landscape screen, over the score line when notes rise).
SkillContainerController* ComposeSkillRow(GameScene& scene, NoteTravel travel);
// A skill row in `rect`: its buttons, `buttonSize` canvas units square, side by side from `alignment`,
// their template hidden under a holder in `templates`.
SkillContainerController* MakeSkillRow(engine::RectTransform* rect, engine::Transform* templates,
                                       engine::TextAnchor alignment, float buttonSize);

}  // namespace tapline
