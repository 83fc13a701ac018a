# The browser page's own libraries: SDL2 and Dear ImGui, built for WebAssembly from their Debian
# source packages into a cache of their own beside the web build's (scripts/web_deps.sh, sourced
# first), keyed by Emscripten's version, the two source versions and this recipe. Only the page
# needs them: the Node program and its tests never wait for SDL's few minutes of building.

# Source package, and the binary package whose installed version the native build links.
WEB_PAGE_SOURCES=(libsdl2:libsdl2-dev libsdl2-mixer:libsdl2-mixer-dev imgui:libimgui-dev)

web_page_deps_prefix() {
  local inputs="emscripten=$(package_version emscripten)"
  for entry in "${WEB_PAGE_SOURCES[@]}"; do inputs+=" ${entry%%:*}=$(source_version "${entry#*:}")"; done
  inputs+=" recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
  echo "$(web_cache_root)/page-$(echo "$inputs" | sha256sum | cut -c1-16)"
}

# SDL's own CMake under emcmake, as a static library with threads (the game's are pthreads). Its
# Emscripten port of the same name expects another SDL's files, so this is the way in.
build_libsdl2() {
  web_cmake_library "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}

# SDL_mixer for the game's sounds, which are all WAV: its other formats' libraries stay out.
build_libsdl2-mixer() {
  web_cmake_library "$1" "$2" -DSDL2_DIR="$2/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

# Dear ImGui's core and the two back ends the window uses (SDL2 and OpenGL 3, which speaks GLSL ES
# 3.00 under Emscripten), compiled against the SDL2 just built.
build_imgui() {
  local src=$1 prefix=$2 objects=()
  mkdir -p "$prefix/include/imgui" "$src/objects"
  for file in "$src"/imgui.cpp "$src"/imgui_draw.cpp "$src"/imgui_tables.cpp "$src"/imgui_widgets.cpp \
    "$src"/backends/imgui_impl_sdl.cpp "$src"/backends/imgui_impl_opengl3.cpp; do
    local object
    object="$src/objects/$(basename "${file%.cpp}").o"
    emcc -O2 -pthread -fexceptions -I"$src" -I"$prefix/include/SDL2" -c "$file" -o "$object" >>"$src/build.log" 2>&1 ||
      return 1
    objects+=("$object")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}" &&
    cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/" &&
    cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/"
}

# Builds the page's libraries into the cache when they are not there yet; prints the prefix either
# way. Run it in a subshell, $(prepare_web_page_deps): it holds the cache's lock.
prepare_web_page_deps() {
  local prefix
  prefix=$(web_page_deps_prefix)
  mkdir -p "$(web_cache_root)"
  exec 8>"$(web_cache_root)/page.lock" && flock 8
  if [ ! -e "$prefix/complete" ]; then
    echo "Building the browser page's libraries from Debian's sources into $prefix (once, a few minutes)" >&2
    local work="$prefix.work"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix/include" "$prefix/lib" "$work"
    web_apt_update || return 1
    for entry in "${WEB_PAGE_SOURCES[@]}"; do
      local name=${entry%%:*} src
      echo "  $name" >&2
      src=$(cd "$work" && fetch_source "$name" "${entry#*:}") || return 1
      "build_$name" "$work/$src" "$prefix" ||
        { tail -n 40 "$work/$src/build.log" >&2; echo "building $name for the web failed" >&2; return 1; }
    done
    rm -rf "$work"
    touch "$prefix/complete"
  fi
  echo "$prefix"
}
