# The page: the core and the web platform built with Emscripten into build-web/
# (index.html, tavolin.js, tavolin.wasm), its unit tests run under Node and the
# page tested in headless Chromium. Sourced after scripts/setup.sh; expects $root.

web_packages=(cmake ninja-build emscripten node-acorn nodejs googletest)
web_test_packages=(chromium chromium-driver python3-selenium)
web_tree="$root/build-wasm"
web_site="$root/build-web"
# Debian's Emscripten finds its optimizer's parser only through this.
export NODE_PATH=/usr/share/nodejs

# Builds the module and the unit tests in build-wasm/, then writes the page's three files to build-web/.
build_web() {
  ensure_packages "${web_packages[@]}"
  # Wasm exceptions: the core's faults are exceptions, and these cost nothing until thrown.
  # Node's own fetch would try to load the test programs' .wasm as a URL.
  emcmake cmake -S "$root" -B "$web_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -Dgtest_disable_pthreads=ON >/dev/null
  ninja -C "$web_tree" --quiet
  rm -rf "$web_site"
  mkdir -p "$web_site"
  cp "$web_tree"/bin/{index.html,tavolin.js,tavolin.wasm} "$web_site/"
}
