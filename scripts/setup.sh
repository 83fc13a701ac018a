# Shared by ./play and ./test: install the Debian packages the build needs, then configure and build.
# Sourced, not run; expects $ROOT to be the repository root.

PACKAGES=(
  build-essential cmake pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core
  xvfb xauth
  clang libclang-rt-14-dev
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

# How many jobs a build and a test run use: BRAKVOLD_JOBS when set (a shared machine), else every core.
build_jobs() {
  echo "${BRAKVOLD_JOBS:-$(nproc)}"
}

source "$ROOT/scripts/web_deps.sh"
source "$ROOT/scripts/web_page_deps.sh"

# build_tree DIR TYPE TARGET [extra cmake configure args...]; TARGET "all" builds everything.
build_tree() {
  local dir=$1 type=$2 target=$3
  shift 3
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null &&
    cmake --build "$dir" -j "$(build_jobs)" --target "$target" -- --no-print-directory
}

# build_web_tree DIR: the WebAssembly build (Release) of the game for Node and of the city benchmark,
# with Emscripten and its libraries installed and built first when missing.
build_web_tree() {
  local dir=$1 deps
  install_web_toolchain
  deps=$(prepare_web_deps) || return 1
  emcmake cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRAKVOLD_WEB_DEPS="$deps" >/dev/null &&
    cmake --build "$dir" -j "$(build_jobs)" --target brakvold city_bench -- --no-print-directory
}

# build_web_page DIR: the browser page (DIR/page) in the WebAssembly build DIR, with its own
# libraries (SDL2, SDL_mixer, Dear ImGui) built into the cache first when missing.
build_web_page() {
  local dir=$1 deps page_deps
  install_web_toolchain
  deps=$(prepare_web_deps) || return 1
  page_deps=$(prepare_web_page_deps) || return 1
  emcmake cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRAKVOLD_WEB_DEPS="$deps" \
    -DBRAKVOLD_WEB_PAGE_DEPS="$page_deps" >/dev/null &&
    cmake --build "$dir" -j "$(build_jobs)" --target brakvold_page -- --no-print-directory
}

# The page test's browser and driver: Debian's Chromium, and puppeteer-core as tests/web's lock file
# names it (it downloads no browser of its own).
install_page_test_tools() {
  if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    echo "Installing missing packages for the page test: chromium" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq chromium >&2
  fi
  [ -d "$ROOT/tests/web/node_modules/puppeteer-core" ] || (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund >&2)
}

# run_fuzz_targets SECONDS: builds the libFuzzer targets with clang (build-fuzz/) and runs each for
# SECONDS, starting from its seeds in fuzz/corpus/<target>/ and from what earlier runs found
# (build-fuzz/corpus/<target>/). A crash stops with libFuzzer's report and the input that did it.
run_fuzz_targets() {
  local seconds=$1 dir="$ROOT/build-fuzz"
  build_tree "$dir" RelWithDebInfo fuzz -DBRAKVOLD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
  for seeds in "$ROOT"/fuzz/corpus/*/; do
    local target
    target=$(basename "$seeds")
    mkdir -p "$dir/corpus/$target"
    echo "fuzzing $target for $seconds s" >&2
    (cd "$dir" && "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
      -print_final_stats=0 "$dir/corpus/$target" "$seeds" 2>"$dir/$target.log") ||
      { tail -n 40 "$dir/$target.log" >&2; return 1; }
  done
}
