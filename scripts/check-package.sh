#!/usr/bin/env bash
# Builds the Debian package in a Release folder of its own and checks it as a user's machine would meet it: the
# desktop entry and AppStream data validate, lintian finds no error and no missing hardening, hardening-check passes
# the executable, the package holds exactly what `cmake --install` installs, and its executable, unpacked into a temporary root, answers --version without a
# display and connects to the simulated altimeter named by --serial-library.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package

build=build-package
jobs=$(nproc 2>/dev/null || echo 2)
# Without the install step's dependency on every target, only what the package holds (and the two helpers of
# this check) gets built.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCORVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target corvane-classic corvane_documents corvane_bash_completion_script corvane_simulator \
    corvane_connect_probe

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
debs=("$build"/package/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
echo "Package: $deb"
dpkg-deb -f "$deb" Package Version Depends Recommends

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
DESTDIR="$work/installed" cmake --install "$build" >/dev/null

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# Without Qt's Wayland plugin the tool aborts on a Wayland desktop that runs no XWayland.
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' || fail "the package does not recommend qt6-wayland"

(cd "$work/installed" && find . ! -type d | sort) >"$work/installed.list"
(cd "$work/root" && find . ! -type d | sort) >"$work/packaged.list"
diff -u "$work/installed.list" "$work/packaged.list" || fail "the package does not hold exactly the installed files"

[ -f "$work/root/usr/share/bash-completion/completions/corvane-classic" ] ||
    fail "the package lacks the bash completion"

# dpkg-shlibdeps found the libraries the executable links; the serial library, opened at run time, is added by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libc6 libserialport0; do
    grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

desktop-file-validate "$work/root/usr/share/applications/"*.desktop
appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/"*.metainfo.xml
lintian --fail-on error --display-level '>=warning' "$deb"
# Every tag, down to the pedantic ones: none may say that a hardening feature is missing.
lintian -EvIL +pedantic "$deb" >"$work/lintian.log" || true
! grep -E '(^|[[:space:]])hardening-' "$work/lintian.log" || fail "lintian finds hardening missing"

executable="$work/root/usr/bin/corvane-classic"

# Built with Debian's flags (cmake/DebianBuildFlags.cmake): PIE, the stack protector, RELRO and bind-now are
# checked as they are. Control flow protection is no flag of Debian 12's dpkg-buildflags. _FORTIFY_SOURCE replaces a
# call only where it can check it; the tool's remaining calls are memcpy, memset and memmove on sizes known only at
# run time, which hardening-check takes for unprotected where lintian knows them for false alarms. Any other
# unprotected function fails, and every compiled source must have had the flag.
hardening-check --verbose --nocfprotection --nofortify "$executable" >"$work/hardening.log" ||
    { cat "$work/hardening.log" >&2; fail "hardening-check finds a hardening feature missing"; }
unprotected=$(sed -n 's/^[[:space:]]*unprotected: //p' "$work/hardening.log" | grep -vxE 'memcpy|memset|memmove' || true)
[ -z "$unprotected" ] || fail "unfortified calls to: $unprotected"
if grep -E '"command"' "$build/compile_commands.json" | grep -v -- '-D_FORTIFY_SOURCE=2' | grep -q .; then
    fail "a source was compiled without -D_FORTIFY_SOURCE=2"
fi
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$executable" --version)
[ "$version" = "$(dpkg-deb -f "$deb" Version)" ] || fail "--version says \"$version\""

# The probe presses Connect in the packaged executable. LIBSERIALPORT_PATH points the other way each time, so
# the command line must win for the first run to connect and for the second to fail.
probe="$PWD/$build/tests/package/libcorvane_connect_probe.so"
simulator="$PWD/$build/src/simulator"
run_probe() {
    env QT_QPA_PLATFORM=offscreen CORVANE_DEVICE_KEY= LD_PRELOAD="$probe" "$@"
}
run_probe LIBSERIALPORT_PATH=/nonexistent "$executable" --serial-library "$simulator" ||
    fail "the packaged executable did not connect to the simulated altimeter"
status=0
run_probe LIBSERIALPORT_PATH="$simulator" "$executable" --serial-library /nonexistent/libserialport.so \
    2>"$work/refused.log" || status=$?
[ "$status" -eq 3 ] && grep -q -- '--serial-library is "/nonexistent/libserialport.so"' "$work/refused.log" ||
    fail "a wrong --serial-library did not end in the error dialog naming it (status $status)"

# The commands need no display, also from the package.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM CORVANE_DEVICE_KEY= \
    "$executable" --serial-library "$simulator" list >"$work/list.out" ||
    fail "the packaged executable's list did not find the simulated altimeter"
grep -q '/dev/ttyUSB0' "$work/list.out" || fail "list did not name the simulated altimeter: $(cat "$work/list.out")"

echo "check-package: $deb is fine"
