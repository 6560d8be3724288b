# What the scripts share. Sourced, not run.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Downloads and the Wine prefix: one folder for all of a user's checkouts.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orvandel
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# locked <name> <command>...: runs the command while no other checkout holds the lock of that name.
locked() {
    mkdir -p "$cache"
    {
        flock 9
        # A daemon that the command starts must not inherit the lock.
        "${@:2}" 9>&-
    } 9>"$cache/$1.lock"
}

# build <preset> [target]...: installs what the preset needs and builds it, whole if no target is named.
build() {
    local preset=$1 targets=("${@:2}")
    "$root/scripts/install" "$preset"
    cmake -S "$root" --preset "$preset" --log-level=WARNING
    cmake --build "$root/build/$preset" --parallel "$jobs" --target "${targets[@]:-all}"
}
