#!/usr/bin/env bash
# The set-up scripts' branches, each run on a copy of the scripts with stand-in
# commands first in PATH: dpkg (every package missing, or none), id, sudo,
# apt-get and cmake, and the program folder's two executables. Each stand-in
# writes its name and arguments to a log instead of doing anything.
# Usage: test_scripts.sh <source folder>
set -uo pipefail
fonte="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
falhas=0

falhou() {
  echo "FALHOU: $caso: $*"
  echo "--- saída:"; cat "$tmp/saida"
  echo "--- chamadas:"; cat "$tmp/log" 2>/dev/null
  falhas=$((falhas + 1))
}

# A copy of the scripts and a build folder with stand-ins for the program's executables.
mkdir -p "$tmp/raiz/scripts" "$tmp/raiz/build/programa" "$tmp/bin"
cp "$fonte/run.sh" "$tmp/raiz/"
cp "$fonte/scripts/preparar.sh" "$tmp/raiz/scripts/"

# stand_in <file> <exit code>: a command that logs its call and exits with that code.
stand_in() {
  printf '#!/bin/bash\necho "%s $*" >> "%s/log"\nexit %s\n' "$(basename "$1")" "$tmp" "$2" > "$1"
  chmod +x "$1"
}
stand_in "$tmp/raiz/build/programa/korva-instalar" 0
stand_in "$tmp/raiz/build/programa/Korva2011" 0
for comando in apt-get cmake; do stand_in "$tmp/bin/$comando" 0; done
for comando in bash dirname env nproc; do ln -s "$(command -v "$comando")" "$tmp/bin/$comando"; done
printf '#!/bin/bash\necho 1000\n' > "$tmp/bin/id"; chmod +x "$tmp/bin/id"

# prepare <missing packages: sim|nao> <sudo: none|refuses|lets>
prepare() {
  rm -f "$tmp/log" "$tmp/bin/sudo"
  stand_in "$tmp/bin/dpkg" "$([ "$1" = sim ] && echo 1 || echo 0)"
  case "$2" in
    refuses) printf '#!/bin/bash\necho "carla is not in the sudoers file." >&2\nexit 1\n' > "$tmp/bin/sudo" ;;
    lets) printf '#!/bin/bash\n[ "$1" = -n ] && shift\n"$@"\n' > "$tmp/bin/sudo" ;;
  esac
  [ -f "$tmp/bin/sudo" ] && chmod +x "$tmp/bin/sudo"
}

# run_script <expected exit: 0|fail> <script> [VAR=value...]: runs it with a bare environment.
run_script() {
  local esperado="$1" script="$2"
  shift 2
  env -i HOME="$tmp" PATH="$tmp/bin" "$@" /bin/bash "$tmp/raiz/$script" > "$tmp/saida" 2>&1 < /dev/null
  local codigo=$?
  if [ "$esperado" = 0 ] && [ $codigo -ne 0 ]; then falhou "saiu com $codigo"; fi
  if [ "$esperado" = fail ] && [ $codigo -eq 0 ]; then falhou "saiu com 0"; fi
}

contem() { grep -qF -- "$2" "$1" 2>/dev/null || falhou "falta em $(basename "$1"): $2"; }
nao_contem() { ! grep -qF -- "$2" "$1" 2>/dev/null || falhou "não devia estar em $(basename "$1"): $2"; }

comando_root="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake g++ make"

caso="sem sudo: o comando para o root"
prepare sim none
run_script fail scripts/preparar.sh
contem "$tmp/saida" "Faltam pacotes do Debian e não há sudo para instalá-los."
contem "$tmp/saida" "$comando_root"
nao_contem "$tmp/log" "apt-get"
nao_contem "$tmp/log" "cmake -S"

caso="sudo que não deixa: o comando para o root"
prepare sim refuses
run_script fail scripts/preparar.sh
contem "$tmp/saida" "Faltam pacotes do Debian e o sudo não deixa este usuário instalá-los."
contem "$tmp/saida" "$comando_root"
nao_contem "$tmp/log" "apt-get"
nao_contem "$tmp/log" "cmake -S"

caso="sudo que deixa: instala e compila"
prepare sim lets
run_script 0 scripts/preparar.sh
contem "$tmp/log" "apt-get install -y --no-install-recommends cmake g++ make"
contem "$tmp/log" "cmake --build"

caso="nada falta: nem pede o sudo"
prepare nao refuses
run_script 0 scripts/preparar.sh
nao_contem "$tmp/log" "apt-get"
contem "$tmp/log" "cmake --build"

caso="fora do CI um aviso do compilador não para a compilação"
prepare nao none
run_script 0 scripts/preparar.sh
contem "$tmp/log" "-DKORVA_WERROR=OFF"

caso="no CI um aviso do compilador para a compilação"
prepare nao none
run_script 0 scripts/preparar.sh CI=true
contem "$tmp/log" "-DKORVA_WERROR=ON"

caso="run.sh sem tela"
prepare nao lets
run_script fail run.sh
contem "$tmp/saida" "É preciso uma tela (sessão gráfica ou xvfb-run) para abrir o KORVA."
nao_contem "$tmp/log" "cmake -S"
nao_contem "$tmp/log" "Korva2011"

for tela in DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
  caso="run.sh com $tela"
  prepare nao lets
  run_script 0 run.sh "$tela"
  nao_contem "$tmp/saida" "É preciso uma tela"
  contem "$tmp/log" "Korva2011"
done

[ $falhas -eq 0 ] && echo "Todos os casos passaram."
exit $((falhas > 0))
