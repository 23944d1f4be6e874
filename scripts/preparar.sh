#!/usr/bin/env bash
# Set-up shared by run.sh and test.sh: installs the Debian packages that are
# missing (nothing when all are there) and builds the program and its tests.
set -euo pipefail

PACOTES=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6sql6-ibase qt6-base-dev-tools
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xauth xdotool
)

instalar_faltantes() {
  local faltam=()
  for p in "${PACOTES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || faltam+=("$p")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltam[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  # The server package's own configuration must not stop on a question.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${faltam[@]}"
}

compilar() {
  local raiz build
  raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="$raiz/build"
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

instalar_faltantes
compilar
