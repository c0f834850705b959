# TagLib's source for the builds that cannot link Debian's own library (Windows, the
# page): Debian's source package of the version libtag1-dev carries, fetched once with
# apt-get source into build-taglib/ through a source list of that folder's own, whose
# lines are made from the system's, so that the system's lists are left as they are.
# Sourced after scripts/setup.sh; expects $root to be the checkout.

taglib_packages=(dpkg-dev xz-utils)
taglib_work="$root/build-taglib"

# apt-get with every list, cache and source list under build-taglib/apt.
taglib_apt() {
  local apt=$taglib_work/apt
  apt-get -q -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts="$apt/sources.list.d" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root "$@"
}

# The system's archives as source entries: each deb822 stanza of /etc/apt/sources.list.d
# whose types hold "deb", turned to deb-src.
system_source_stanzas() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
  done
}

# The same of sources.list's one-line entries.
system_source_lines() {
  [ ! -f /etc/apt/sources.list ] || sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list
}

# The version of libtag1-dev that this system installs, when its lists say; else empty.
taglib_debian_version() {
  apt-cache show libtag1-dev 2>/dev/null | sed -n 's/^Version: //p' | head -n1
}

# Prints the path of TagLib's source tree, fetching it the first time, and again when
# Debian's version changed.
taglib_source() {
  local version
  ensure_packages "${taglib_packages[@]}" >&2
  version=$(taglib_debian_version)
  if [ ! -f "$taglib_work/source/CMakeLists.txt" ] || [ "$(cat "$taglib_work/version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$taglib_work"
    mkdir -p "$taglib_work/apt/sources.list.d" "$taglib_work/apt/lists/partial" "$taglib_work/apt/cache/archives/partial"
    system_source_stanzas >"$taglib_work/apt/sources.list.d/system.sources"
    system_source_lines >"$taglib_work/apt/sources.list"
    taglib_apt update >&2 || return 1
    (cd "$taglib_work" && taglib_apt source "taglib${version:+=$version}" >&2) || return 1
    mv "$taglib_work"/taglib-*/ "$taglib_work/source"
    printf '%s\n' "$version" >"$taglib_work/version"
  fi
  printf '%s\n' "$taglib_work/source"
}
