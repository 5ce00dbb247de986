#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tapline {

class BuyItemStorePopup;

// The item store popup over `screen`, hidden: the coin offer with its quantity on the left, the one item
// per rewarded ad on the right, and a close button.
BuyItemStorePopup* ComposeBuyItemStorePopup(engine::Transform* screen);

}  // namespace tapline
