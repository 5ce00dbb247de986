/*
 * Registers the widget toolkit's component types with the engine by asking for ComponentType::Of
 * once for each type. Scene data and bundles refer to components by name, so the function has to
 * run before data that places these widgets is loaded. It keeps no state of its own and takes
 * nothing back from the calls; the whole effect lies in the engine's knowledge of the types.
 */
#include "game/ui/ui_toolkit_content.h"

#include "engine/core/component_type.h"
#include "game/core/pool_item.h"
#include "game/ui/animation/animation_trigger.h"
#include "game/ui/animation/check_box_animation.h"
#include "game/ui/animation/game_object_animation.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/animation/image_scale_tick.h"
#include "game/ui/animation/play_on_enable.h"
#include "game/ui/animation/random_color.h"
#include "game/ui/animation/random_enable.h"
#include "game/ui/animation/rotation_loop.h"
#include "game/ui/animation/shake_random.h"
#include "game/ui/animation/show_animation.h"
#include "game/ui/animation/show_animation_tranform.h"
#include "game/ui/controls/back_button.h"
#include "game/ui/controls/button_controller.h"
#include "game/ui/controls/custom_select_option_ui.h"
#include "game/ui/controls/one_time_click.h"
#include "game/ui/counters/game_counter.h"
#include "game/ui/counters/number_running.h"
#include "game/ui/counters/number_sprite.h"
#include "game/ui/counters/time_count_down.h"
#include "game/ui/detection/collider_detector.h"
#include "game/ui/detection/drag_and_drop_object.h"
#include "game/ui/detection/drag_and_drop_object_manager.h"
#include "game/ui/detection/ui_collider_detector.h"
#include "game/ui/detection/ui_collider_detector_manager.h"
#include "game/ui/layout/auto_set_sorting_order_layer.h"
#include "game/ui/layout/canvas_helper.h"
#include "game/ui/layout/d_canvas_scaler_handler.h"
#include "game/ui/layout/erase_texture.h"
#include "game/ui/layout/fit_left_point_to_screen.h"
#include "game/ui/layout/full_screen_shader_effect.h"
#include "game/ui/layout/game_version_info.h"
#include "game/ui/layout/object_display_controller.h"
#include "game/ui/layout/shrink_to_fit.h"
#include "game/ui/layout/text_scroller.h"
#include "game/ui/visibility/object_enable_conditions.h"
#include "game/ui/visibility/object_enable_controller.h"
#include "game/ui/visibility/object_enable_manager.h"
#include "game/ui/visibility/quality_trigger.h"

namespace tapline {

// A new widget needs both its header among the includes and a line here. Taking a line out still
// compiles, so the compiler gives no warning that data naming the type has lost its registration.
void RegisterUiToolkitContent() {
  engine::ComponentType::Of<ButtonController>();
  engine::ComponentType::Of<OneTimeClick>();
  engine::ComponentType::Of<BackButton>();
  engine::ComponentType::Of<CustomSelectOptionUI>();
  engine::ComponentType::Of<ImageAnimate>();
  engine::ComponentType::Of<CheckBoxAnimation>();
  engine::ComponentType::Of<ShowAnimation>();
  engine::ComponentType::Of<ShowAnimationTranform>();
  engine::ComponentType::Of<GameCounter>();
  engine::ComponentType::Of<NumberRunning>();
  engine::ComponentType::Of<NumberSprite>();
  engine::ComponentType::Of<TimeCountDown>();
  engine::ComponentType::Of<ObjectEnableManager>();
  engine::ComponentType::Of<HideOnDisable>();
  // Scene data places these concrete condition classes, while ObjectEnableController reaches them
  // through references to BaseObjectEnableCondition. Each therefore needs its own entry, even
  // though the controller's code names none of them.
  engine::ComponentType::Of<ObjectEnableByScreenOrientation>();
  engine::ComponentType::Of<ObjectEnableByGameModeCondition>();
  engine::ComponentType::Of<ObjectEnableByEngineVersionCondition>();
  engine::ComponentType::Of<ObjectEnableByPlayerPref>();
  engine::ComponentType::Of<ObjectEnableController>();
  // Registered beside its base class because a scene may place either one. Its description
  // inherits the fields of ObjectEnableController and adds the list of accepted values.
  engine::ComponentType::Of<GroupObjectEnableController>();
  engine::ComponentType::Of<QualityTrigger>();
  engine::ComponentType::Of<GameVersionInfo>();
  // This type comes from game/core and not from the UI folders, but it is registered together with
  // the widgets.
  engine::ComponentType::Of<PoolItem>();
  engine::ComponentType::Of<ObjectDisplayController>();
  // A detector and its manager are separate components, so each has an entry; the same goes for
  // the drag-and-drop pair below.
  engine::ComponentType::Of<UIColliderDetector>();
  engine::ComponentType::Of<UIColliderDetectorManager>();
  engine::ComponentType::Of<ColliderDetector>();
  engine::ComponentType::Of<DragAndDropObject>();
  engine::ComponentType::Of<DragAndDropObjectManager>();
  engine::ComponentType::Of<RotationLoop>();
  engine::ComponentType::Of<ShakeRandom>();
  engine::ComponentType::Of<ImageScaleTick>();
  engine::ComponentType::Of<GameObjectAnimation>();
  engine::ComponentType::Of<AnimationTrigger>();
  engine::ComponentType::Of<PlayOnEnable>();
  engine::ComponentType::Of<RandomColor>();
  engine::ComponentType::Of<RandomEnable>();
  engine::ComponentType::Of<EraseTexture>();
  engine::ComponentType::Of<CanvasHelper>();
  engine::ComponentType::Of<DCanvasScalerHandler>();
  engine::ComponentType::Of<FitLeftPointToScreen>();
  engine::ComponentType::Of<ShrinkToFit>();
  engine::ComponentType::Of<AutoSetSortingOrderLayer>();
  engine::ComponentType::Of<FullScreenShaderEffect>();
  engine::ComponentType::Of<TextScroller>();
}

}  // namespace tapline
