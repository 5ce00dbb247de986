#!/bin/sh
# The game's own intro clip, assets/Video/intro.clip: make_art draws its 24 frames, make_video_clip packs
# them at 8 a second (3 s). Output committed.
#   tools/make_intro_video.sh BUILD_DIR
set -eu
build=${1:?usage: make_intro_video.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
"$build/tools/make_art" --intro-frames "$frames"
mkdir -p "$root/assets/Video"
"$build/tools/make_video_clip" --fps 8 "$frames" "$root/assets/Video/intro.clip"
