#include "tools/make_charts/web_game_page.h"

#include <fstream>
#include <string_view>

namespace tapline {
namespace {

// The page runs alone, without a base address: everything it needs is inline. It offers the global `vm`
// whose runtime the host starts (the start script) and stops (when the view closes).
constexpr std::string_view kPage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no">
<title>Firefly Catch</title>
<style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #141726; color: #f4f1e8;
    font-family: sans-serif; touch-action: none; user-select: none; }
  #field { position: absolute; inset: 0; width: 100%; height: 100%; }
  #score { position: absolute; top: 12px; left: 0; right: 0; text-align: center; font-size: 28px;
    font-weight: bold; pointer-events: none; }
  #hint { position: absolute; bottom: 16px; left: 0; right: 0; text-align: center; font-size: 18px;
    opacity: 0.8; pointer-events: none; }
</style>
</head>
<body>
<canvas id="field"></canvas>
<div id="score">0</div>
<div id="hint">Tap the fireflies before they fade</div>
<script>
(function () {
  var canvas = document.getElementById('field');
  var context = canvas.getContext('2d');
  var scoreText = document.getElementById('score');
  var flies = [];
  var score = 0;
  var running = false;
  var frame = 0;
  var seed = 7;
  function random() { seed = (seed * 16807) % 2147483647; return seed / 2147483647; }
  function resize() { canvas.width = window.innerWidth; canvas.height = window.innerHeight; }
  function spawn() {
    flies.push({ x: 40 + random() * (canvas.width - 80), y: 80 + random() * (canvas.height - 160),
      life: 1, hue: 40 + random() * 40 });
  }
  function report() { window.location.href = 'quarvel://tap?score=' + score; }
  function draw() {
    context.fillStyle = '#141726';
    context.fillRect(0, 0, canvas.width, canvas.height);
    flies.forEach(function (fly) {
      context.globalAlpha = Math.max(fly.life, 0);
      context.fillStyle = 'hsl(' + fly.hue + ', 90%, 65%)';
      context.beginPath();
      context.arc(fly.x, fly.y, 18, 0, Math.PI * 2);
      context.fill();
    });
    context.globalAlpha = 1;
  }
  function tick() {
    if (!running) return;
    frame += 1;
    if (frame % 40 === 0 && flies.length < 6) spawn();
    flies.forEach(function (fly) { fly.life -= 0.004; fly.y -= 0.3; });
    flies = flies.filter(function (fly) { return fly.life > 0; });
    draw();
    window.requestAnimationFrame(tick);
  }
  canvas.addEventListener('pointerdown', function (event) {
    if (!running) return;
    var caught = flies.filter(function (fly) {
      var dx = fly.x - event.clientX, dy = fly.y - event.clientY;
      return dx * dx + dy * dy < 36 * 36;
    });
    if (caught.length === 0) return;
    flies = flies.filter(function (fly) { return caught.indexOf(fly) < 0; });
    score += caught.length;
    scoreText.textContent = String(score);
    report();
  });
  window.addEventListener('resize', resize);
  resize();
  draw();
  window.vm = { runtime: {
    start: function () { if (running) return; running = true; spawn(); tick(); return 'started'; },
    stopAll: function () { running = false; flies = []; draw(); return 'stopped'; }
  } };
})();
</script>
</body>
</html>
)";

// Needs the page's own script to have run first, since that creates `vm`. Calling it while the
// game is running does nothing, so no second tick loop starts.
constexpr std::string_view kStartScript = "vm.runtime.start()\n";

// Replaces the file with exactly the bytes of the text; binary mode keeps "\n" from being
// converted. The folder must already exist.
bool WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  // The cast is required because a stream converts to bool only explicitly. A file that could not
  // be opened gives false.
  return static_cast<bool>(file);
}

}  // namespace

// The list is built only after both files pass their check, so a caller can tell failure (null)
// from a list.
nlohmann::json WriteWebGames(const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "WebGames";
  // Must come before the writes, which do not create folders. Failure here throws instead of
  // returning null.
  std::filesystem::create_directories(folder);
  // If the page fails, the script is not attempted; if only the script fails, the page stays on
  // disk.
  if (!WriteText(folder / "firefly_catch.html", kPage) || !WriteText(folder / "start_game.txt", kStartScript))
    return nullptr;
  // The outer braces are the list, the next ones its single entry, the innermost its key and value
  // pairs. "fileUrl" is relative to the assets folder and must match the names used above. The
  // banner image is only named here, not written.
  return nlohmann::json::array({{{"isStreamming", true},
                                 {"fileUrl", "WebGames/firefly_catch.html"},
                                 {"bannerUrl", "Sprites/WebGames/firefly catch banner.png"},
                                 {"bannerText", "Firefly Catch"},
                                 {"bannerId", "firefly-catch"},
                                 {"createdDate", "2026-11-20"}}});
}

}  // namespace tapline
