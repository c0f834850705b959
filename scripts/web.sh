# The page: the core and the web platform built with Emscripten in build-web/, the
# page's files in build-web/site/, its unit tests run under Node and the page tested in headless Chromium.
# Sourced after scripts/setup.sh; expects $root.

web_packages=(cmake ninja-build emscripten node-acorn nodejs googletest zip)
web_test_packages=(chromium chromium-driver python3-selenium)
web_tree="$root/build-web"
web_site="$web_tree/site"
# What a server holds besides the service worker, which keeps all of these: the page, its
# style, script, zip writer and manifest, the worker's script and module, and the icons.
web_built_files=(index.html page.css page.js zip.js manifest.webmanifest tavolin.js tavolin.wasm)
web_site_files=("${web_built_files[@]}" icon-192.png icon-512.png)
# Debian's Emscripten finds its optimizer's parser only through this.
export NODE_PATH=/usr/share/nodejs

# Builds the module and the unit tests in build-web/, then writes the page's files to build-web/site/.
build_web() {
  ensure_packages "${web_packages[@]}"
  # Wasm exceptions: the core's faults are exceptions, and these cost nothing until thrown.
  # Node's own fetch would try to load the test programs' .wasm as a URL.
  emcmake cmake -S "$root" -B "$web_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -Dgtest_disable_pthreads=ON >/dev/null || return 1
  ninja -C "$web_tree" --quiet || return 1
  rm -rf "$web_site"
  mkdir -p "$web_site"
  (cd "$web_tree/bin" && cp "${web_built_files[@]}" "$web_site/")
  draw_web_icons
  write_service_worker "$(cache_value "$web_tree" CMAKE_PROJECT_VERSION)"
}

# The manifest's icons, drawn by the window's own icon writer from the Linux tree in build/.
draw_web_icons() {
  local icons=$web_tree/icons size
  build_linux_target "$root/build" tavolin-icons
  rm -rf "$icons"
  "$root/build/bin/tavolin-icons" "$icons" tavolin 192 512
  for size in 192 512; do
    cp "$icons/hicolor/${size}x$size/apps/tavolin.png" "$web_site/icon-$size.png"
  done
}

# The service worker for version $1 over the site in folder $2 (build-web/site/ when not given):
# the list of the site's files with the SHA-256 of each, the policy of its index.html, and a cache
# named after the version and those hashes, so that any change to a file replaces what visitors keep.
write_service_worker() {
  local site=${2:-$web_site} files policy contents
  files=$(cd "$site" && sha256sum index.html "${web_site_files[@]}" |
    awk 'NR == 1 { printf "\"./\": \"%s\"", $1; next } { printf ", \"%s\": \"%s\"", $2, $1 }')
  policy=$(sed -n 's/.*http-equiv="Content-Security-Policy" content="\([^"]*\)".*/\1/p' "$site/index.html")
  contents=$(printf '%s' "$files" | sha256sum | cut -c1-16)
  sed -e "s/@VERSION@/$1/" -e "s/@CONTENTS@/$contents/" -e "s|@FILES@|{$files}|" -e "s|@POLICY@|$policy|" \
    "$root/ui/web/service-worker.js" >"$site/service-worker.js"
}

# Runs "$@" with the page served on a free port of 127.0.0.1, its address as the last argument.
with_served_page() {
  with_background_program "$root/scripts/serve-web" 0 -- "$@"
}

# The unit tests under Node, then the page in headless Chromium against the Linux converter in
# build/, built first.
test_web() {
  ensure_packages "${web_test_packages[@]}"
  build_linux || return 1
  build_web || return 1
  local status=0
  ctest --test-dir "$web_tree" --output-on-failure --timeout 300 -j "$(nproc)" || status=1
  with_served_page /usr/bin/python3 "$root/tests/web/PageTest.py" "$root/build/bin/tavolin-convert" \
    "$root/build/bin/tavolin-bench-input" "$(cache_value "$root/build" TAVOLIN_CORPUS_DIR)" || status=1
  return $status
}

# Packs the page's files as tavolin-web-VERSION.zip in folder $1 and prints its path.
package_web_zip() {
  local outdir=$1 version zip
  build_web >&2
  version=$(cache_value "$web_tree" CMAKE_PROJECT_VERSION)
  zip=$outdir/tavolin-web-$version.zip
  rm -f "$zip"
  (cd "$web_site" && zip -q -X "$zip" "${web_site_files[@]}" service-worker.js)
  printf '%s\n' "$zip"
}
