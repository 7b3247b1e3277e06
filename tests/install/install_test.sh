#!/bin/sh
# Installs the build into a private prefix with `cmake --install`, checks
# the installed tree, builds a C host against it with pkg-config and another
# through the CMake package, and runs both hosts and the installed tx7.
# Usage: install_test.sh CMAKE BUILD_DIR WORK_DIR LIBDIR VERSION SOVERSION
#                        CC "C_FLAGS" HOST_SOURCE
set -eu
cmake=$1 build=$2 work=$3 libdir=$4 version=$5 soversion=$6 cc=$7 cflags=$8 host_source=$9
prefix=$work/prefix

fail() {
  echo "install test: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" ||
  fail "cmake --install failed (see $work/install.log)"

# The three libraries with their versions and sonames, the header, tx7, the
# pkg-config file and the CMake package.
for lib in tx7api tx7corekit2 tx7stylekit; do
  for file in "lib$lib.so" "lib$lib.so.$soversion" "lib$lib.so.$version"; do
    test -e "$prefix/$libdir/$file" || fail "$libdir/$file not installed"
  done
  soname=$(objdump -p "$prefix/$libdir/lib$lib.so.$version" | awk '$1 == "SONAME" { print $2 }')
  test "$soname" = "lib$lib.so.$soversion" || fail "lib$lib has soname '$soname'"
done
for file in include/tx7api.h bin/tx7 "$libdir/pkgconfig/tx7api.pc" \
  "$libdir/cmake/Textorin/TextorinConfig.cmake" \
  "$libdir/cmake/Textorin/TextorinConfigVersion.cmake"; do
  test -e "$prefix/$file" || fail "$file not installed"
done

# A C host built with pkg-config, found by the library folder pkg-config
# names.
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs tx7api) || fail "pkg-config does not know tx7api"
pc_libdir=$(pkg-config --variable=libdir tx7api)
# shellcheck disable=SC2086 # the flags are words
"$cc" $cflags -o "$work/pkg_config_host" "$host_source" $flags -Wl,-rpath,"$pc_libdir" ||
  fail "the C host does not build with: $flags"
mkdir "$work/run1"
"$work/pkg_config_host" "$work/run1" || fail "the pkg-config host failed"

# The same host through find_package(Textorin).
mkdir "$work/project"
cp "$host_source" "$work/project/installed_host.c"
cat > "$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(installed_host C)
find_package(Textorin $version REQUIRED)
add_executable(installed_host installed_host.c)
target_compile_options(installed_host PRIVATE $cflags)
target_link_options(installed_host PRIVATE $cflags)
target_link_libraries(installed_host PRIVATE Textorin::tx7api)
CMAKE
"$cmake" -S "$work/project" -B "$work/project/build" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_PREFIX_PATH="$prefix" > "$work/project.log" 2>&1 ||
  fail "find_package(Textorin) failed (see $work/project.log)"
"$cmake" --build "$work/project/build" >> "$work/project.log" 2>&1 ||
  fail "the CMake host does not build (see $work/project.log)"
mkdir "$work/run2"
"$work/project/build/installed_host" "$work/run2" || fail "the CMake host failed"

# The installed tx7 finds its libraries on its own.
"$prefix/bin/tx7" --help > /dev/null || fail "the installed tx7 does not run"
echo "install test: passed"
