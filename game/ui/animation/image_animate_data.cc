/*
 * Registers the fields of a named frame list under their own names.
 */
#include "game/ui/animation/image_animate_data.h"

namespace tapline {

void ImageAnimateData::Describe(engine::RecordBuilder<ImageAnimateData>& r) {
  r.Field("name", &ImageAnimateData::name).Field("spriteList", &ImageAnimateData::spriteList);
}

}  // namespace tapline
