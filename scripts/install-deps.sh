#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumtrax need.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the interface's translations: lupdate and lrelease, and their CMake functions
    qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libasound2-dev libfontconfig-dev
    # the icons rendered from their SVGs; the Debian package of `make package`
    librsvg2-bin dpkg-dev file
    # fonts the labels are measured and drawn with (see resources/fonts.conf)
    fontconfig fonts-liberation fonts-liberation2 fonts-arphic-uming fonts-arphic-ukai
    fonts-wqy-zenhei
    # further installed faces the recorded printer streams draw with (tests/data/streams), so
    # that every machine holds the same fonts and the same fallbacks
    fonts-dejavu-core fonts-dejavu-extra fonts-droid-fallback fonts-noto-mono fonts-urw-base35
    # running the editor without a display, and looking at it
    xvfb xauth xdotool x11-utils imagemagick
    # reading back the PDFs the proof writes (pdftotext, pdfimages, pdfinfo)
    poppler-utils
    # Qt's own dialogs (file, font) in Chinese when the interface is Chinese
    qt6-translations-l10n
    # tests: a real print server for the network ports
    p910nd
    # checking the installed tree as a desktop sees it (tests/install)
    desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl man-db
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
