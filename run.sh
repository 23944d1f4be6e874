#!/usr/bin/env bash
# Installs what is missing, builds, creates the default database when there is
# none and starts KORVA - Módulo Município.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
# Only what the program needs: the tests and benchmarks are test.sh's.
"$raiz/scripts/preparar.sh" Korva2011 korva-instalar korva_pasta_programa
pasta="$raiz/build/programa"
"$pasta/korva-instalar" "$pasta"
cd "$pasta"
exec "$pasta/Korva2011" "$@"
