/*
 * Hands the address in youtubeurl to CustomerSupportController::OpenLink as soon as the pointer
 * goes down, without waiting for a release.
 */
#include "game/menus/home/youtube_logo.h"

#include "game/menus/home/customer_support_controller.h"

namespace tapline {

void YoutubeLogo::OnPointerDown(engine::PointerEventData& /*data*/) {
  CustomerSupportController::OpenLink(youtubeurl);
}

void YoutubeLogo::Describe(engine::TypeBuilder<YoutubeLogo>& type) {
  type.Field("youtubeurl", &YoutubeLogo::youtubeurl);
}

}  // namespace tapline
