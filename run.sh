#!/usr/bin/env bash
# Installs what is missing, builds, creates the default database when there is
# none and starts KORVA - Módulo Município.
set -euo pipefail
raiz="$(cd "$(dirname "$0")" && pwd)"
# Without a screen Qt would abort; a platform the caller chose is the caller's.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "É preciso uma tela (sessão gráfica ou xvfb-run) para abrir o KORVA." >&2
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "Numa máquina sem tela: o xvfb-run vem no pacote xvfb, que \"scripts/preparar.sh Korva2011\" instala" \
         "com o que mais falta (ou: sudo apt-get install xvfb xauth); depois, xvfb-run ./run.sh." >&2
  fi
  exit 1
fi
# Only what the program needs: the tests and benchmarks are test.sh's.
"$raiz/scripts/preparar.sh" Korva2011 korva-instalar korva_pasta_programa
pasta="$raiz/build/programa"
"$pasta/korva-instalar" "$pasta"
cd "$pasta"
exec "$pasta/Korva2011" "$@"
