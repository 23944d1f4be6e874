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
printf '#!/bin/bash\n[ "$1" = -un ] && echo carla || echo 1000\n' > "$tmp/bin/id"; chmod +x "$tmp/bin/id"

# prepare <missing packages: sim|nao> <sudo: none|refuses|asks|asks-refuses|lets>
#   refuses: a user sudo does not know; sudo -n -l says so without a password.
#   asks: a sudo user with a password. asks-refuses: sudo -n -l cannot tell,
#   and after the password sudo refuses. lets: no password asked.
# The sudo stand-in logs each call; a call that would prompt prints sudo's prompt.
prepare() {
  rm -f "$tmp/log" "$tmp/bin/sudo"
  stand_in "$tmp/bin/dpkg" "$([ "$1" = sim ] && echo 1 || echo 0)"
  if [ "$2" != none ]; then
    cat > "$tmp/bin/sudo" <<SUDO
#!/bin/bash
echo "sudo \$*" >> "$tmp/log"
modo="$2"
if [ "\$1" = -n ]; then
  shift
  if [ "\$modo" = lets ]; then "\$@"; exit \$?; fi
  if [ "\$1" = -l ] && [ "\$modo" = refuses ]; then echo "Sorry, user carla may not run sudo on korva." >&2; exit 1; fi
  echo "sudo: a password is required" >&2; exit 1
fi
[ "\$modo" = lets ] || echo "[sudo] password for carla: " >&2
case "\$modo" in refuses|asks-refuses) echo "carla is not in the sudoers file." >&2; exit 1 ;; esac
"\$@"
SUDO
    chmod +x "$tmp/bin/sudo"
  fi
}

# Whether line `1` comes before line `2` in the output.
antes() {
  local a b
  a="$(grep -nF -- "$1" "$tmp/saida" | head -1 | cut -d: -f1)"
  b="$(grep -nF -- "$2" "$tmp/saida" | head -1 | cut -d: -f1)"
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || falhou "\"$1\" não vem antes de \"$2\""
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
contem "$tmp/saida" "Faltam pacotes do Debian: cmake g++ make"
contem "$tmp/saida" "Como não há sudo para instalá-los, rode como root:"
contem "$tmp/saida" "$comando_root"
nao_contem "$tmp/log" "apt-get"
nao_contem "$tmp/log" "cmake -S"

caso="sudo que não conhece o usuário: o comando para o root, sem pedir a senha"
prepare sim refuses
run_script fail scripts/preparar.sh
contem "$tmp/saida" "Faltam pacotes do Debian: cmake g++ make"
contem "$tmp/saida" "Como o sudo não deixa este usuário instalá-los, rode como root:"
contem "$tmp/saida" "$comando_root"
nao_contem "$tmp/saida" "[sudo] password"
nao_contem "$tmp/saida" "O sudo vai pedir a senha"
nao_contem "$tmp/log" "apt-get"
nao_contem "$tmp/log" "cmake -S"

caso="sudo com senha: diz o que falta e que a senha será pedida, antes de pedi-la"
prepare sim asks
run_script 0 scripts/preparar.sh
antes "Faltam pacotes do Debian: cmake g++ make" "O sudo vai pedir a senha de carla para instalá-los."
antes "O sudo vai pedir a senha de carla para instalá-los." "[sudo] password for carla:"
contem "$tmp/log" "apt-get install -y --no-install-recommends cmake g++ make"
contem "$tmp/log" "cmake --build"

caso="sudo que só recusa depois da senha: avisa antes e dá o comando para o root"
prepare sim asks-refuses
run_script fail scripts/preparar.sh
antes "O sudo vai pedir a senha de carla para instalá-los." "[sudo] password for carla:"
contem "$tmp/saida" "Como o sudo não deixou este usuário instalá-los, rode como root:"
contem "$tmp/saida" "$comando_root"
nao_contem "$tmp/log" "apt-get"
nao_contem "$tmp/log" "cmake -S"

caso="sudo sem senha: instala e compila sem falar em senha"
prepare sim lets
run_script 0 scripts/preparar.sh
contem "$tmp/saida" "Faltam pacotes do Debian: cmake g++ make"
nao_contem "$tmp/saida" "senha"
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

caso="run.sh sem tela nem xvfb-run: diz como tê-lo"
prepare nao lets
run_script fail run.sh
contem "$tmp/saida" "É preciso uma tela (sessão gráfica ou xvfb-run) para abrir o KORVA."
contem "$tmp/saida" "o xvfb-run vem no pacote xvfb"
nao_contem "$tmp/log" "cmake -S"
nao_contem "$tmp/log" "Korva2011"

caso="run.sh sem tela, com o xvfb-run instalado"
prepare nao lets
stand_in "$tmp/bin/xvfb-run" 0
run_script fail run.sh
contem "$tmp/saida" "É preciso uma tela (sessão gráfica ou xvfb-run) para abrir o KORVA."
nao_contem "$tmp/saida" "o xvfb-run vem no pacote xvfb"
rm -f "$tmp/bin/xvfb-run"

for tela in DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
  caso="run.sh com $tela"
  prepare nao lets
  run_script 0 run.sh "$tela"
  nao_contem "$tmp/saida" "É preciso uma tela"
  contem "$tmp/log" "Korva2011"
done

[ $falhas -eq 0 ] && echo "Todos os casos passaram."
exit $((falhas > 0))
