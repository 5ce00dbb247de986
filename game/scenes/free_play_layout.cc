/*
 * Keeps two fixed tables of anchor bands, one for tall and one for wide screens, and picks one by
 * the screen's shape at the moment of the call. Each band is a lower left and an upper right
 * corner, with y growing upwards, so the title row sits near 1 and the music player near 0.
 */
#include "game/scenes/free_play_layout.h"

#include "engine/platform/screen.h"

namespace tapline {
namespace {

// The speed band lies inside the list's band: both end at 0.662, and speed starts at 0.59, so it
// shares the list's top strip from x 0.3 rightwards. Moving the list's top edge means moving speed
// with it.
constexpr FreePlayLayout kTall{.trophy = {{0.175f, 0.93f}, {0.295f, 0.99f}},
                               .title = {{0.31f, 0.93f}, {0.705f, 0.99f}},
                               .listMaps = {{0.715f, 0.94f}, {0.851f, 0.985f}},
                               .listSongs = {{0.859f, 0.94f}, {0.995f, 0.985f}},
                               .header = {{0.02f, 0.78f}, {0.98f, 0.835f}},
                               .boosts = {{0.02f, 0.707f}, {0.98f, 0.775f}},
                               .looks = {{0.02f, 0.664f}, {0.98f, 0.704f}},
                               .speed = {{0.3f, 0.59f}, {0.98f, 0.662f}},
                               .list = {{0.02f, 0.2f}, {0.98f, 0.662f}},
                               .difficulty = {{0.02f, 0.125f}, {0.7f, 0.19f}},
                               .goToTop = {{0.72f, 0.125f}, {0.84f, 0.19f}},
                               .random = {{0.86f, 0.125f}, {0.98f, 0.19f}},
                               .musicPlayer = {{0, 0.02f}, {0.86f, 0.11f}},
                               .figure = {{0.87f, 0.02f}, {0.99f, 0.115f}},
                               .pin = {{0.75f, 0.12f}, {0.86f, 0.88f}},
                               .search = {{0.87f, 0.12f}, {0.99f, 0.88f}},
                               .boostsInTwoRows = false};
constexpr FreePlayLayout kWide{.trophy = {{0.065f, 0.925f}, {0.11f, 0.995f}},
                               .title = {{0.2f, 0.93f}, {0.8f, 0.99f}},
                               .listMaps = {{0.805f, 0.925f}, {0.895f, 0.995f}},
                               .listSongs = {{0.905f, 0.925f}, {0.995f, 0.995f}},
                               .header = {{0.01f, 0.74f}, {0.3f, 0.82f}},
                               .boosts = {{0.01f, 0.5f}, {0.3f, 0.72f}},
                               .looks = {{0.31f, 0.765f}, {0.99f, 0.82f}},
                               .speed = {{0.01f, 0.43f}, {0.3f, 0.49f}},
                               .list = {{0.31f, 0.02f}, {0.99f, 0.76f}},
                               .difficulty = {{0.01f, 0.33f}, {0.3f, 0.41f}},
                               .goToTop = {{0.05f, 0.23f}, {0.1f, 0.31f}},
                               .random = {{0.12f, 0.23f}, {0.17f, 0.31f}},
                               .musicPlayer = {{0.01f, 0.02f}, {0.3f, 0.21f}},
                               .figure = {{0.21f, 0.22f}, {0.3f, 0.32f}},
                               .pin = {{0.895f, 0.08f}, {0.94f, 0.92f}},
                               .search = {{0.945f, 0.08f}, {0.99f, 0.92f}},
                               .boostsInTwoRows = true};

}  // namespace

// The reference is to a constant that lives as long as the program, so it may be kept, but it does
// not follow a later change of shape: call again for that.
const FreePlayLayout& FreePlayLayoutForScreen() {
  return engine::Screen::IsWide() ? kWide : kTall;
}

}  // namespace tapline
