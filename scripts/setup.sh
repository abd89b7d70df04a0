# Shared by scripts/play and scripts/test: installs the Debian packages that are missing, then
# configures and builds one preset. Source it; it defines qz7_setup.
set -euo pipefail

QZ7_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QZ7_PACKAGES=(
    g++ cmake ninja-build ccache pkg-config lld
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    zlib1g-dev libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
    libstb-dev libpng-dev libjpeg-dev libsodium-dev libtomlplusplus-dev xvfb libxtst-dev
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libcairo2-dev libpango1.0-dev
)

qz7_install_missing() {
    local missing=()
    for p in "${QZ7_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# qz7_build PRESET [TARGET...]: only the targets named and what they need; every target without one.
qz7_build() {
    cd "$QZ7_ROOT"
    cmake --preset "$1" >/dev/null
    qz7_build_configured "$@"
}

# qz7_build_configured PRESET [TARGET...]: as qz7_build, in a tree configured already and left so (a
# ctest running in it reads its test lists).
qz7_build_configured() {
    local preset="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cd "$QZ7_ROOT"
    # The compilers' heaps in 2 MB pages where the kernel hands them out on request (glibc 2.35 and later;
    # an older one ignores the setting): each fresh 4 KB page costs a fault, and a build from nothing
    # takes over ten million of them.
    GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" \
        cmake --build --preset "$preset" -j "${QZ7_JOBS:-$(nproc)}" "${targets[@]}"
}
