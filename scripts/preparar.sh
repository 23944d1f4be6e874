#!/usr/bin/env bash
# Set-up shared by run.sh and test.sh: installs the Debian packages that are
# missing (nothing when all are there) and builds. With target names, builds
# only those (run.sh: the program); without, everything (test.sh: the tests and
# benchmarks too).
set -euo pipefail

PACOTES=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6sql6-ibase qt6-base-dev-tools qt6-translations-l10n
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xauth xdotool locales libxcb1-dev
  libxlsxwriter-dev libzip-dev libshp-dev zlib1g-dev
)

# The command that installs the missing packages, for root to run.
pedir_root() {
  local motivo="$1"
  shift
  echo "Como $motivo, rode como root:" >&2
  echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $*" >&2
  echo "e depois rode este comando de novo." >&2
  exit 1
}

instalar_faltantes() {
  local faltam=()
  for p in "${PACOTES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || faltam+=("$p")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Faltam pacotes do Debian: ${faltam[*]}"
  local root=(env)
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || pedir_root "não há sudo para instalá-los" "${faltam[@]}"
    if ! sudo -n true 2>/dev/null; then
      # Whether sudo lets this user in at all, asked without a password
      # prompt (sudo's own words, read in English); when sudo cannot tell
      # without the password, it asks for it.
      local lista
      lista="$(LC_ALL=C sudo -n -l 2>&1 || true)"
      case "$lista" in
        *"may not run sudo"*) pedir_root "o sudo não deixa este usuário instalá-los" "${faltam[@]}" ;;
      esac
      echo "O sudo vai pedir a senha de $(id -un) para instalá-los."
      sudo true || pedir_root "o sudo não deixou este usuário instalá-los" "${faltam[@]}"
    fi
    # sudo resets the environment: the setting is given to env, run as root.
    root=(sudo env)
  fi
  echo "Instalando: ${faltam[*]}"
  "${root[@]}" apt-get update
  # The server package's own configuration must not stop on a question.
  "${root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltam[@]}"
}

compilar() {
  local raiz build
  raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="$raiz/build"
  # In CI a warning fails the build.
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_WERROR=$werror >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$build" -j"$(nproc)" --target "$@"
  else
    cmake --build "$build" -j"$(nproc)"
  fi
}

instalar_faltantes
compilar "$@"
