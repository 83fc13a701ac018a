# Shared by ./play and ./test: install the Debian packages the build needs, then configure and build.
# Sourced, not run; expects $ROOT to be the repository root.

PACKAGES=(
  build-essential cmake pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core
  xvfb xauth
)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${PACKAGES[@]}" >&2
}

# build_tree DIR TYPE TARGET [extra cmake configure args...]; TARGET "all" builds everything.
build_tree() {
  local dir=$1 type=$2 target=$3
  shift 3
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)" --target "$target" -- --no-print-directory
}
