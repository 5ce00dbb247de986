#!/bin/sh
# The game's own video clips, drawn by make_art and packed at 8 frames a second by make_video_clip:
# assets/Video/intro.clip (the Home intro, 3 s) and assets/Video/neon-sign.clip (the neon week's stage
# sign, 6 s). The sign's colours are then recorded into the neon week's stage document as the authoring
# editor records them, so run this again after make_art rewrites the stage documents. Output committed.
#   tools/make_videos.sh BUILD_DIR
set -eu
build=${1:?usage: make_videos.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p "$root/assets/Video"
for clip in intro neon-sign; do
  "$build/tools/make_art" --video-frames "$clip" "$frames/$clip"
  "$build/tools/make_video_clip" --fps 8 "$frames/$clip" "$root/assets/Video/$clip.clip"
done
"$build/tools/record_video_colors" "$root/assets/Video/neon-sign.clip" "$root/assets/maps/neon-week.json" SignColors
