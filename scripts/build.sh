#!/usr/bin/env bash
# build.sh <build dir> [cmake options...]: configure (once) and build the whole tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
export CC=${CC:-clang} CXX=${CXX:-clang++}
launcher=()
if command -v ccache >/dev/null; then
  # A developer's machine with ccache shares objects between checkouts of the tree.
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@"
else
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
