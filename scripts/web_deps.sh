# The WebAssembly build's toolchain and libraries. Sourced by scripts/setup.sh; only ./test and
# the web build use it, so the native build and ./play never need Emscripten.
#
# Emscripten comes from Debian (3.1.6) and runs on the machine's Node. Its ports download their
# sources from the internet, so each C and C++ library is built here from its Debian source package
# instead, fetched with apt-get through a sources list of our own (the machine's apt configuration
# stays as it is), at the version the native build links. The libraries are built once into a cache
# outside the checkout, keyed by Emscripten's version, each source package's version and this
# file, and every later build (and CI on the same machine) reuses them.

WEB_PACKAGES=(emscripten nodejs dpkg-dev tcl)
# Source package, and the binary package whose installed version the native build links.
WEB_SOURCES=(bullet:libbullet-dev recastnavigation:librecast-dev sqlite3:libsqlite3-dev benchmark:libbenchmark-dev)
# Header-only libraries, used from their Debian packages as they are.
WEB_HEADERS=(nlohmann glm CLI spdlog fmt)
WEB_DEPS_JOBS=8  # a one-off build of the libraries may take more cores than an ordinary build

# Emscripten's tools find Debian's JavaScript modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

web_cache_root() {
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/brakvold-web"
}

package_version() {
  dpkg-query -W -f='${Version}' "$1"
}

# The version of the source package a binary package was built from (without a rebuild's +bN).
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# One name for one set of inputs: a change of any version, or of this recipe, builds anew.
web_deps_key() {
  local inputs="emscripten=$(package_version emscripten)"
  for entry in "${WEB_SOURCES[@]}"; do inputs+=" ${entry%%:*}=$(source_version "${entry#*:}")"; done
  inputs+=" recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
  echo "$inputs" | sha256sum | cut -c1-16
}

web_deps_prefix() {
  echo "$(web_cache_root)/deps-$(web_deps_key)"
}

install_web_toolchain() {
  local missing=()
  for package in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages for the web build: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
}

# apt-get with a deb-src list of our own for the machine's Debian suite, and lists kept beside it.
web_apt() {
  local apt_dir
  apt_dir="$(web_cache_root)/apt"
  "apt-get" -o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts=/dev/null \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}

web_apt_update() {
  local apt_dir suite
  apt_dir="$(web_cache_root)/apt"
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
  web_apt update -qq
}

# Unpacks source package NAME at the version the native build links into the current folder and
# prints the folder it made.
fetch_source() {
  local name=$1 binary=$2 version
  version=$(source_version "$binary")
  web_apt source -qq "$name=$version" >/dev/null 2>&1 || { echo "apt-get source $name=$version failed" >&2; return 1; }
  find . -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -n 1
}

# Every library is compiled with -pthread: a program with threads links only objects built so.
# What the tools print goes to build.log beside the sources, shown when a step fails.
web_cmake_library() {
  local src=$1 prefix=$2
  shift 2
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DBUILD_SHARED_LIBS=OFF "$@" >>"$src/build.log" 2>&1 &&
    cmake --build "$src/build-web" -j "$WEB_DEPS_JOBS" -- --no-print-directory >>"$src/build.log" 2>&1 &&
    cmake --install "$src/build-web" >>"$src/build.log" 2>&1
}

build_bullet() {
  web_cmake_library "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
}

build_recastnavigation() {
  web_cmake_library "$1" "$2" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# Debian's source leaves out the git tags the version is read from: it is given, as Debian's rules do.
build_benchmark() {
  web_cmake_library "$1" "$2" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DGIT_VERSION="$(source_version libbenchmark-dev | cut -d- -f1)"
}

# SQLite's Debian source is its full tree: its own make writes the amalgamation (with tcl), which
# emcc compiles as one file. Loadable extensions need dlopen, which the store does not use.
build_sqlite3() {
  local src=$1 prefix=$2
  (cd "$src" && ./configure && make sqlite3.c) >>"$src/build.log" 2>&1 || return 1
  emcc -O2 -pthread -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" -o "$src/sqlite3.o" &&
    emar rcs "$prefix/lib/libsqlite3.a" "$src/sqlite3.o" &&
    cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
}

# The header-only libraries, each folder linked from /usr/include into an include folder of its
# own: the web build must not see the rest of /usr/include (glibc's headers among them).
link_web_headers() {
  local prefix=$1
  for folder in "${WEB_HEADERS[@]}"; do ln -sfn "/usr/include/$folder" "$prefix/include/$folder"; done
}

# Builds the libraries into the cache when they are not there yet; prints the prefix either way.
# Run it in a subshell, $(prepare_web_deps), as build_web_tree does: it holds the cache's lock.
prepare_web_deps() {
  local prefix
  prefix=$(web_deps_prefix)
  mkdir -p "$(web_cache_root)"
  # One build at a time (./test and CI may start together); the lock goes with this shell.
  exec 9>"$(web_cache_root)/lock" && flock 9
  if [ ! -e "$prefix/complete" ]; then
    echo "Building the web build's libraries from Debian's sources into $prefix (once)" >&2
    local work="$prefix.work"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix/include" "$prefix/lib" "$work"
    web_apt_update || return 1
    for entry in "${WEB_SOURCES[@]}"; do
      local name=${entry%%:*} src
      echo "  $name" >&2
      src=$(cd "$work" && fetch_source "$name" "${entry#*:}") || return 1
      "build_$name" "$work/$src" "$prefix" ||
        { tail -n 40 "$work/$src/build.log" >&2; echo "building $name for the web failed" >&2; return 1; }
    done
    link_web_headers "$prefix"
    rm -rf "$work"
    touch "$prefix/complete"
  fi
  echo "$prefix"
}
