#!/usr/bin/env bash
# Installs a build into a temporary prefix and runs the installed game headless from another
# folder, with QM_CONTENT_DIR unset and no way back to the source tree (an installed executable
# never consults it; a copy without its share/quillmart must fail with one clear error). Then
# builds the Debian package with CPack and checks that it holds exactly what the install rules
# lay out, with the linked libraries' packages and the GL and EGL dispatchers as dependencies, and
# that lintian finds nothing to say of it (errors, warnings and the pedantic and informational
# tags alike).
#
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
unset QM_CONTENT_DIR
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

app_id=org.quillmart.Quillmart
version=$(sed -n 's/^project(Quillmart VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# --- The install rules ---
programs=(games/quillmart games/quillmart-save games/quillmart-adserver)
expected=("${programs[@]}"
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
  share/man/man6/quillmart.6.gz share/man/man1/quillmart-save.1.gz share/man/man1/quillmart-adserver.1.gz
  share/doc/quillmart/copyright share/doc/quillmart/changelog.gz)
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "the install lacks $f"; done
for f in "${programs[@]}"; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done
# Every content file but the translators' list of terms, and nothing else, under share/quillmart.
diff <(cd "$src/content" && find . -type f ! -name terms.txt | sort) <(cd "$prefix/share/quillmart" && find . -type f | sort) ||
  fail "share/quillmart differs from the source tree's content"
# The icons at every usual size: PNGs of that size (width and height from the header), the
# largest one a real picture.
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size}x$size icon is no PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${size}x$size" ] || fail "the ${size}x$size icon is $dims"
done
"$build/bin/quillmart-pngcheck" "$prefix/share/icons/hicolor/512x512/apps/$app_id.png" 512 512 >/dev/null ||
  fail "the icon is (nearly) blank"
# Icons are named after the application id, as the desktop entry and the metainfo name it.
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
grep -q "^Categories=Game;" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry is not in Game"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "appstreamcli refused the metainfo"
[ "$(gzip -dc "$prefix/share/doc/quillmart/changelog.gz" | head -n1)" = "quillmart ($version) unstable; urgency=medium" ] ||
  fail "the package changelog's newest entry is not version $version"
for page in man6/quillmart.6 man1/quillmart-save.1 man1/quillmart-adserver.1; do
  name=$(basename "$page" | sed 's/\.[0-9]$//')
  gzip -dc "$prefix/share/man/$page.gz" | grep -q "^\.TH ${name^^} " || fail "$page.gz is not $name's man page"
done

# --- The installed game, run from another folder ---
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
[ "$("$prefix/games/quillmart" --version)" = "quillmart $version" ] || fail "quillmart --version"
[ "$("$prefix/games/quillmart-save" --version)" = "quillmart-save $version" ] || fail "quillmart-save --version"
[ "$("$prefix/games/quillmart-adserver" --version)" = "quillmart-adserver $version" ] || fail "quillmart-adserver --version"
help=$("$prefix/games/quillmart" --help --data-dir "$elsewhere/data")
grep -qx "content folder: $prefix/share/quillmart" <<<"$help" || fail "--help names another content folder: $help"
grep -qx "data folder:    $elsewhere/data" <<<"$help" || fail "--help names another data folder: $help"
"$prefix/games/quillmart-save" --help | grep -qx "content folder: $prefix/share/quillmart" || fail "quillmart-save --help"
report=$("$prefix/games/quillmart" --headless --scene Gameplay --seconds 5 --report --data-dir "$elsewhere/data" 2>"$work/game.log") ||
  fail "the installed game failed: $(cat "$work/game.log")"
# The shop ran five game seconds on the installed default game (cash is null without its content).
grep -q '"game_seconds":5\.[0-9]*,.*"scene":"Gameplay","cash":[0-9]' <<<"$report" || fail "unexpected report: $report"
# Content it could not read (translations, tasks, products …) is logged as an error.
if grep '^\[error\]' "$work/game.log"; then fail "the installed game logged errors"; fi

# The same programs without their content: one line naming the one place looked, not the source tree.
cp -a "$prefix" "$work/bare"
rm -r "$work/bare/share/quillmart"
if "$work/bare/games/quillmart" --headless --seconds 1 >/dev/null 2>"$work/bare.log"; then fail "ran without content"; fi
want="quillmart: no content folder found; looked in $work/bare/share/quillmart. Set QM_CONTENT_DIR to the folder that holds data/Products.json."
[ "$(cat "$work/bare.log")" = "$want" ] || fail "without content it said: $(cat "$work/bare.log")"
cd "$src"

# --- The Debian package ---
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null
deb=$work/deb/quillmart_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") (found: $(ls "$work/deb"))"
# Exactly the installed files, under /usr.
diff <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort) \
  <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) || fail "the package's files differ from the install rules"
[ "$(dpkg-deb -f "$deb" Package)" = quillmart ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "package section"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libc6 libsdl2-2.0-0 libcurl4 fonts-dejavu-core libgl1 libegl1; do
  grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
dpkg-deb -x "$deb" "$work/root"
if command -v lintian >/dev/null; then
  # Its tags come on stdout; stderr has its own notes (as root: that it runs as root).
  tags=$(lintian --fail-on none -E -I --pedantic "$deb" 2>"$work/lintian.log") ||
    fail "lintian could not check the package: $(cat "$work/lintian.log")"
  # lintian spell-checks every printable run of bytes, code included, where a short literal the
  # compiler stores as immediates ("leng" before an instruction's "H") reads as a misspelling:
  # only a word that also stands in the program's read-only data, where its texts are, is ours.
  in_texts() {  # WORD FILE
    objcopy -O binary --only-section=.rodata "$work/root/$2" "$work/rodata" &&
      strings -a "$work/rodata" | grep -qw -- "$1"
  }
  found=()
  while IFS= read -r tag; do
    [ -n "$tag" ] || continue
    if [[ $tag =~ spelling-error-in-binary\ ([^ ]+)\ .*\[(.*)\]$ ]] &&
      ! in_texts "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"; then
      echo "check-package: lintian read code as text: $tag"
      continue
    fi
    found+=("$tag")
  done <<<"$tags"
  [ ${#found[@]} -eq 0 ] || fail "lintian: $(printf '%s\n' "${found[@]}")"
elif [ "${CI:-}" = true ]; then
  fail "lintian is missing (scripts/install-deps.sh installs it)"
fi
# The packed game starts from its own tree.
"$work/root/usr/games/quillmart" --help | grep -qx "content folder: $work/root/usr/share/quillmart" ||
  fail "the packaged game does not find its content"
echo "package ok: $(basename "$deb"), $(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -vc '/$') files"
