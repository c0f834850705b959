# What the program brings to a desktop, checked as a user's system would see it:
# the install tree's desktop entry, metainfo and man pages through their
# validators, and the Debian package's contents.
# Sourced, not run; expects $root to be the checkout and setup.sh to be sourced.
# check_desktop builds build/ first, whose install tree it checks.

desktop_packages=(desktop-file-utils appstream man-db dpkg-dev lintian)

# Installs the built tree $1 into a scratch folder and validates what it installed.
check_desktop_install() {
  local tree=$1 stage status=0 report page warnings
  stage=$(mktemp -d)
  DESTDIR=$stage cmake --install "$tree" --prefix /usr >/dev/null || status=1
  desktop-file-validate "$stage"/usr/share/applications/*.desktop || status=1
  report=$(appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml 2>&1) ||
    { printf '%s\n' "$report" >&2; status=1; }
  for page in "$stage"/usr/share/man/man1/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { printf '%s: %s\n' "${page##*/}" "$warnings" >&2; status=1; }
  done
  rm -rf "$stage"
  return "$status"
}

# Builds the package (scripts/package runs lintian on it) and checks that it
# holds what a user installs and depends on the libraries the binaries link.
check_package() {
  local deb listing path status=0
  deb=$("$root/scripts/package" -o "$root/build-package" deb) || return 1
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for path in usr/bin/tavolin usr/bin/tavolin-convert usr/share/applications/org.tavolin.Tavolin.desktop \
    usr/share/metainfo/org.tavolin.Tavolin.metainfo.xml usr/share/icons/hicolor/16x16/apps/org.tavolin.Tavolin.png \
    usr/share/icons/hicolor/256x256/apps/org.tavolin.Tavolin.png usr/share/man/man1/tavolin.1.gz \
    usr/share/man/man1/tavolin-convert.1.gz usr/share/doc/tavolin/copyright; do
    grep -qx "\./$path" <<<"$listing" || { echo "package lacks /$path" >&2; status=1; }
  done
  dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "package does not depend on Qt's widgets" >&2; status=1; }
  return "$status"
}

check_desktop() {
  ensure_packages "${desktop_packages[@]}"
  build_linux || return 1
  local status=0
  check_desktop_install "$root/build" || status=1
  check_package || status=1
  return "$status"
}
