/*
 * Turns the command line into an AppOptions and holds the usage text. Arguments are read once,
 * left to right, and an option that takes a value uses up the argument after it. The first one
 * that cannot be read ends the parse with an error, so the caller gets either a full set of
 * options or a message. File and folder names are passed on as given, without looking at the disk.
 */
#include "app/app_options.h"

#include <charconv>

namespace tapline {

// The 600 in the text is written by hand and has to follow AppOptions::kHeadlessFrames.
const char* AppUsage() {
  return "usage: tapline [--headless] [--frames N] [--screenshot FILE.png] [--data-dir PATH] [--ads SPEC]\n"
         "              [--input SCRIPT.json] [--import-beatmap FILE]\n"
         "  --headless       run without a window and report what happened\n"
         "  --frames N       frames to run, then quit (headless default 600; a window runs until closed)\n"
         "  --screenshot F   headless: write the last frame to F as a PNG\n"
         "  --input SCRIPT   headless: feed the taps and keys of a JSON input script by frame or time\n"
         "  --data-dir PATH  where the player's data is kept (default: $TAPLINE_DATA_DIR or the XDG data "
         "home)\n"
         "  --ads SPEC       the test ad network, as key=value pairs joined by commas: seed (whole number),\n"
         "                   fill (0..1), load and watch (seconds), mode (normal, fail-to-show, no-answer)\n"
         "  --import-beatmap F  make the beatmap file F a song of the data folder before the game starts\n";
}

engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i itself, so the loop goes on after the value. Whatever comes next is taken, even
    // another option: "--input --headless" names a script called --headless.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      auto text = value();
      int frames = -1;
      if (text) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), frames);
        // The whole text has to be the number: "12x" stops at the x and is refused, as is a count
        // too big for an int. 0 passes.
        if (ec != std::errc() || end != text->data() + text->size()) frames = -1;
      }
      if (frames < 0) return engine::Error{"--frames needs a count of frames"};
      options.frames = frames;
    } else if (arg == "--screenshot") {
      auto text = value();
      if (!text || text->empty()) return engine::Error{"--screenshot needs a file name"};
      options.screenshot = *text;
    } else if (arg == "--input") {
      auto text = value();
      if (!text || text->empty()) return engine::Error{"--input needs a script file"};
      options.input = *text;
    } else if (arg == "--data-dir") {
      auto text = value();
      if (!text || text->empty()) return engine::Error{"--data-dir needs a folder"};
      options.dataDir = *text;
    } else if (arg == "--import-beatmap") {
      auto text = value();
      if (!text || text->empty()) return engine::Error{"--import-beatmap needs a beatmap file"};
      options.importBeatmap = *text;
    } else if (arg == "--ads") {
      auto text = value();
      // An empty value is not refused here but goes to the ads parser, whose own message is passed
      // on.
      if (!text) return engine::Error{"--ads needs key=value pairs"};
      auto ads = engine::ParseSimulatedAdsOptions(*text);
      if (!ads) return engine::Error{ads.ErrorMessage()};
      options.ads = std::move(ads).Value();
    } else {
      return engine::Error{"unknown option '" + arg + "'"};
    }
  }
  return options;
}

}  // namespace tapline
