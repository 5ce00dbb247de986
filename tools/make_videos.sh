#!/bin/sh
# The game's own video clips, drawn by make_art and packed at 8 frames a second by make_video_clip:
# assets/Video/intro.clip (the Home intro, 3 s), assets/Video/neon-sign.clip (the neon week's stage
# sign, 6 s) and the food table's intro, eating and end-game clips (3 s, 2 s, 3 s) over the tracks that
# make_sounds wrote as assets/Audio/foodEnter, foodEat and foodEnd.ogg. The sign's colours are then
# recorded into the neon week's stage document as the authoring editor records them, so run this again
# after make_art rewrites the stage documents. Output committed.
#   tools/make_videos.sh BUILD_DIR
set -eu
build=${1:?usage: make_videos.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p "$root/assets/Video"
for clip in intro neon-sign food-enter:foodEnter food-eat:foodEat food-end:foodEnd; do
  name=${clip%%:*}
  track=${clip#*:}
  set -- --fps 8
  [ "$track" != "$clip" ] && set -- "$@" --audio "$root/assets/Audio/$track.ogg"
  "$build/tools/make_art" --video-frames "$name" "$frames/$name"
  "$build/tools/make_video_clip" "$@" "$frames/$name" "$root/assets/Video/$name.clip"
done
"$build/tools/record_video_colors" "$root/assets/Video/neon-sign.clip" "$root/assets/maps/neon-week.json" SignColors
