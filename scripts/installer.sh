# The MSI's test under Wine, for one architecture at a time: a quiet install into the tests' prefix, what it leaves there, an upgrade to a
# higher version, and an uninstall that leaves nothing of it.
# Sourced after scripts/windows.sh, with the prefix selected; the installed converter
# is compared with the Linux one in build/, which test_windows builds.

# A 32-bit package writes to the registry's 32-bit view, a 64-bit one to the other.
reg_views=(/reg:64 /reg:32)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'

# Prints what "reg query" finds for its arguments in both views, without CRs
# (Wine's reg prints its errors on standard output).
reg_query() {
  local view found
  for view in "${reg_views[@]}"; do
    if found=$(wine reg query "$@" "$view" 2>/dev/null); then printf '%s\n' "$found"; fi
  done | tr -d '\r'
}

# Whether key $1 holds value $2 ("" for its default value) in either view.
reg_has_value() {
  local name=(/v "$2")
  [ -n "$2" ] || name=(/ve)
  [ -n "$(reg_query "$1" "${name[@]}")" ]
}

# The registry's entries of installed programs named Tavolin, one a line:
# DISPLAYVERSION|PUBLISHER|KEY.
tavolin_entries() {
  reg_query "$uninstall_key" /s | awk -F '    ' '
    /^HKEY_/ { key = $0 }
    $2 == "DisplayName" { name[key] = $4 }
    $2 == "DisplayVersion" { version[key] = $4 }
    $2 == "Publisher" { publisher[key] = $4 }
    END { for (k in name) if (name[k] == "Tavolin") print version[k] "|" publisher[k] "|" k }' | sort -u
}

# The Start-menu shortcuts named Tavolin, wherever Wine keeps the menu.
tavolin_shortcuts() {
  find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Tavolin.lnk'
}

# What "Open with" needs: the program's ProgID, the extension's list and the
# application's supported types, as "KEY|VALUE" (VALUE "" for a key's default).
open_with_values=(
  'HKLM\Software\Classes\Tavolin.wma|'
  'HKLM\Software\Classes\Tavolin.wma\DefaultIcon|'
  'HKLM\Software\Classes\Tavolin.wma\shell\open\command|'
  'HKLM\Software\Classes\.wma\OpenWithProgids|Tavolin.wma'
  'HKLM\Software\Classes\Applications\tavolin.exe|FriendlyAppName'
  'HKLM\Software\Classes\Applications\tavolin.exe\SupportedTypes|.wma'
  'HKLM\Software\Classes\Applications\tavolin.exe\shell\open\command|')

# Checks an installation of version $1 in the Windows folder $2 (host folder $3).
check_installed() {
  local version=$1 folder=$2 host=$3 status=0 file entry entries command
  for file in tavolin.exe tavolin-convert.exe README.txt LICENSE.txt; do
    [ -f "$host/$file" ] || { echo "installer: $folder$file is missing" >&2; status=1; }
  done
  [ "$(tavolin_shortcuts | wc -l)" -eq 1 ] || { echo "installer: not one Start-menu shortcut" >&2; status=1; }
  grep -qa 'tavolin.exe' "$(tavolin_shortcuts | head -n1)" 2>/dev/null ||
    { echo "installer: the shortcut does not lead to tavolin.exe" >&2; status=1; }
  for entry in "${open_with_values[@]}"; do
    reg_has_value "${entry%%|*}" "${entry#*|}" || { echo "installer: no value ${entry#*|} in ${entry%%|*}" >&2; status=1; }
  done
  command=$(reg_query 'HKLM\Software\Classes\Tavolin.wma\shell\open\command' /ve)
  grep -qF "\"${folder}tavolin.exe\" \"%1\"" <<<"$command" ||
    { echo "installer: the ProgID opens with: $command" >&2; status=1; }
  if reg_query 'HKLM\Software\Classes\.wma' /ve | grep Tavolin >/dev/null; then
    echo "installer: Tavolin took the default program of .wma" >&2
    status=1
  fi
  entries=$(tavolin_entries)
  [ "$(grep -c . <<<"$entries")" -eq 1 ] || { printf 'installer: not one entry of Tavolin:\n%s\n' "$entries" >&2; status=1; }
  [ "${entries%%|*}" = "$version" ] || { echo "installer: the entry's version is not $version: $entries" >&2; status=1; }
  grep -q '|The Tavolin developers|' <<<"$entries" || { echo "installer: the entry names no publisher" >&2; status=1; }
  reg_query 'HKLM\Software\Classes\Installer\Products' /s | grep 'ProductIcon.*tavolin\.exe' >/dev/null ||
    { echo "installer: the entry has no icon" >&2; status=1; }
  reg_query "$environment_key" /v PATH | grep -iF "$folder" >/dev/null || { echo "installer: $folder is not on PATH" >&2; status=1; }
  return $status
}

# Checks that nothing of the installation in Windows folder $1 (host folder $2) is left.
check_removed() {
  local folder=$1 host=$2 status=0 entry
  [ ! -e "$host" ] || { echo "installer: $folder is left: $(ls -A "$host")" >&2; status=1; }
  [ -z "$(tavolin_shortcuts)" ] || { echo "installer: the shortcut is left" >&2; status=1; }
  for entry in "${open_with_values[@]}"; do
    if reg_has_value "${entry%%|*}" "${entry#*|}"; then
      echo "installer: value ${entry#*|} of ${entry%%|*} is left" >&2
      status=1
    fi
  done
  [ -z "$(reg_query 'HKLM\Software\Classes\Tavolin.wma')$(reg_query 'HKLM\Software\Classes\Applications\tavolin.exe')" ] ||
    { echo "installer: its registry keys are left" >&2; status=1; }
  [ -z "$(tavolin_entries)" ] || { echo "installer: the entry of Tavolin is left" >&2; status=1; }
  if reg_query "$environment_key" /v PATH | grep -iF "$folder" >/dev/null; then
    echo "installer: $folder is left on PATH" >&2
    status=1
  fi
  return $status
}

# Converts a corpus file with the converter installed in Windows folder $1 and
# compares the output with the Linux converter's. (Wine's cmd stops searching PATH
# at an empty entry, which Wine's own uninstalls leave, so the path is given.)
check_installed_converter() {
  local folder=$1 work status=0
  work=$(mktemp -d)
  cp "$(cache_value "$root/build" TAVOLIN_CORPUS_DIR)/tinytag-silence.wma" "$work/in.wma"
  "$root/build/bin/tavolin-convert" "$work/in.wma" >/dev/null
  mv "$work/in__wma.wav" "$work/linux.wav"
  wine "${folder}tavolin-convert.exe" "Z:$work/in.wma" >/dev/null 2>&1 ||
    { echo "installer: the installed converter failed" >&2; status=1; }
  cmp -s "$work/linux.wav" "$work/in__wma.wav" || { echo "installer: the installed converter's output differs" >&2; status=1; }
  rm -rf "$work"
  return $status
}

# A.B -> A.B.1 (and A.B.C -> A.B.C+1): the version a later build would carry.
next_version() {
  local major minor patch
  IFS=. read -r major minor patch _ <<<"$1"
  echo "$major.${minor:-0}.$((${patch:-0} + 1))"
}

# Runs msiexec quietly with arguments $@, tried up to three times: on a new machine,
# Wine's msiexec once failed an uninstall that passed in every later run. Each failure
# is printed with its exit code ($1 says what it did); the checks after each step judge
# what the step left.
quiet_msiexec() {
  local what=$1 code try
  shift
  for try in 1 2 3; do
    code=0
    wine msiexec "$@" /qn || code=$?
    [ "$code" -ne 0 ] || return 0
    echo "installer: $what failed (msiexec exit $code, try $try of 3)" >&2
    sleep 1
  done
  return 1
}

# Installs, checks, upgrades and uninstalls the MSI of architecture $1.
test_installer() {
  local arch=$1 work version higher folder host status=0
  work=$(mktemp -d)
  version=$(cache_value "${windows_trees[$arch]}" CMAKE_PROJECT_VERSION)
  higher=$(next_version "$version")
  folder='C:\Program Files\Tavolin\'
  host="$WINEPREFIX/drive_c/Program Files/Tavolin"
  if [ "$arch" = i686 ]; then
    folder='C:\Program Files (x86)\Tavolin\'
    host="$WINEPREFIX/drive_c/Program Files (x86)/Tavolin"
  fi
  stage_windows "$arch" "$work/stage"
  write_msi "$arch" "$work/stage" "$work/first.msi" "$version"
  write_msi "$arch" "$work/stage" "$work/second.msi" "$higher"
  echo "installer ($arch): install $version, upgrade to $higher, uninstall" >&2
  quiet_msiexec "the install" /i "Z:$work/first.msi" || status=1
  check_installed "$version" "$folder" "$host" || status=1
  if windows_arch_runs "$arch"; then
    check_installed_converter "$folder" || status=1
  else
    echo "SKIPPED: the installed $arch converter cannot run on this machine" >&2
  fi
  quiet_msiexec "the upgrade" /i "Z:$work/second.msi" || status=1
  check_installed "$higher" "$folder" "$host" || status=1
  quiet_msiexec "the uninstall" /x "Z:$work/second.msi" || status=1
  check_removed "$folder" "$host" || status=1
  wineserver -k 2>/dev/null || true
  wineserver -w
  rm -rf "$work"
  return $status
}
