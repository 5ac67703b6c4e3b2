# Shared by run-app.sh and run-tests.sh: installs the Debian packages of scripts/packages.txt
# (through sudo when not root) and configures and builds one build folder. Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

say() { printf '\n==> %s\n' "$*"; }

install_packages() {
  local wanted=()
  mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$ROOT/scripts/packages.txt" | grep -v '^$')
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "All ${#wanted[@]} Debian packages are installed"
    return
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  say "Installing Debian packages: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_folder DIR [cmake options...]
build_folder() {
  local dir="$1"
  shift
  say "Configuring $dir $*"
  cmake -S "$ROOT" -B "$dir" "$@"
  say "Building $dir with $(nproc) jobs"
  cmake --build "$dir" -j "$(nproc)"
}
