#!/usr/bin/env bash
# Installs the Debian package in a clean Debian chroot and plays it there, headless and in
# a virtual display, as a player who installs it on a fresh machine would. Needs root and
# the network (debootstrap and apt fetch from Debian's mirror).
#   packaging/check-in-chroot.sh build/release/size-runner_0.1.0_amd64.deb [CHROOT_DIR]
set -euo pipefail
deb="$(readlink -f "$1")"
root="${2:-/tmp/size-runner-chroot}"
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
[[ -d "$root/usr" ]] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/size-runner.deb"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
mountpoint -q "$root/dev" || mount --bind /dev "$root/dev"
# The virtual display's server may still hold the bind-mounted /dev for a moment as the run
# ends; a lazy unmount then detaches it anyway, so deleting the chroot never reaches the
# host's /dev.
release() {
  umount "$root/proc" 2>/dev/null || umount -l "$root/proc" 2>/dev/null || true
  umount "$root/dev" 2>/dev/null || umount -l "$root/dev" 2>/dev/null || true
}
trap release EXIT
chroot "$root" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/size-runner.deb xvfb xauth >/dev/null'
chroot "$root" bash -c 'id player >/dev/null 2>&1 || useradd -m player'
as_player() { chroot "$root" su player -c "cd ~ && $1"; }
as_player "size-runner --headless --quiet --frames 600"
# The whole level list with the autoplay player: every level must be won.
as_player "size-runner --autoplay --all-levels --headless --quiet" | tee "$root/tmp/size-runner-tour.txt"
summary="$(grep '^SUMMARY ' "$root/tmp/size-runner-tour.txt" || true)"
levels="$(grep -c '^RESULT ' "$root/tmp/size-runner-tour.txt" || true)"
if [[ -z "$summary" || "$levels" -eq 0 || "$summary" != *"wins=$levels losses=0 undecided=0"* ]]; then
  echo "the installed game did not win every level: ${summary:-no SUMMARY line}" >&2
  exit 1
fi
as_player "xvfb-run -a size-runner --quiet --frames 200 --screenshot /tmp/size-runner-installed.png"
cp "$root/tmp/size-runner-installed.png" . && echo "played in $root; screenshot in ./size-runner-installed.png"
