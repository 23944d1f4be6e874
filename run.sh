#!/usr/bin/env bash
# Installs what is missing, builds, creates the default database when there is
# none and starts KORVA - Módulo Município.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
"$raiz/scripts/preparar.sh"
pasta="$raiz/build/programa"
"$pasta/korva-instalar" "$pasta"
cd "$pasta"
exec "$pasta/Korva2011" "$@"
