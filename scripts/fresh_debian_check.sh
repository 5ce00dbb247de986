#!/usr/bin/env bash
# Runs the README's test command as a fresh Debian 12 machine would: builds a minimal Debian 12 root (only
# git, ca-certificates and sudo added) in a temporary folder, clones this repository's current commit into
# it and runs ./scripts/test.sh there as root, with a clean environment, on FRESH_CPUS (default 0-7).
# Nothing of this machine's packages, fonts, locale or compiler cache reaches the run. The root is removed
# afterwards unless FRESH_KEEP=1; FRESH_PARENT picks where it is made (default $TMPDIR or /tmp), which needs
# 20 GB free.
# Needs root (debootstrap, chroot, mounts); installs debootstrap where it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "fresh_debian_check: run as root" >&2; exit 1; }
commit=$(git -C "$root" rev-parse HEAD)
cpus=${FRESH_CPUS:-0-7}

if ! command -v debootstrap >/dev/null 2>&1; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi

parent=${FRESH_PARENT:-${TMPDIR:-/tmp}}
# The packages and the two builds take well over 10 GB (a g++ build folder alone is some 8 GB); a root that
# fills the disk fails late and obscurely, and takes every other build on the machine down with it.
free_kb=$(df --output=avail -k "$parent" | tail -n 1)
if ((free_kb < 20 * 1024 * 1024)); then
  echo "fresh_debian_check: $parent has $((free_kb / 1024 / 1024)) GB free; the fresh root needs 20" >&2
  exit 1
fi

fresh=$(mktemp -d "$parent/tapline-fresh.XXXXXX")
chmod 755 "$fresh"  # the root folder of the machine: every user walks it
mounted=()
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}" || true; done
  # Only a root with nothing mounted inside any more is removed.
  if [[ "${FRESH_KEEP:-0}" != 1 ]] && ! grep -q " $fresh/" /proc/mounts; then rm -rf --one-file-system "$fresh"; fi
}
trap cleanup EXIT
mount_in() {  # mount_in TARGET ARGS...: mounts inside the root, unmounted again on exit
  local target="$fresh/$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

echo "fresh_debian_check: building a Debian 12 root in $fresh"
debootstrap --variant=minbase --include=git,ca-certificates,sudo bookworm "$fresh" >"$fresh.debootstrap.log" 2>&1 ||
  { tail -n 40 "$fresh.debootstrap.log" >&2; exit 1; }
rm -f "$fresh.debootstrap.log"
mount_in proc -t proc proc
mount_in sys -t sysfs sys
mount_in dev --bind /dev
mount_in dev/pts -t devpts devpts -o newinstance,ptmxmode=0666
mount_in dev/shm -t tmpfs shm

git clone -q --no-local "$root" "$fresh/root/tapline"
git -C "$fresh/root/tapline" checkout -q --detach "$commit"
echo "fresh_debian_check: running ./scripts/test.sh on commit $commit (cores $cpus)"
started=$SECONDS
status=0
taskset -c "$cpus" chroot "$fresh" /usr/bin/env -i HOME=/root TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/tapline && ./scripts/test.sh' || status=$?
echo "fresh_debian_check: ./scripts/test.sh exited $status after $((SECONDS - started)) s"
exit "$status"
