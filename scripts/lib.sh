# Shared set-up for scripts/play and scripts/test: installs the Debian packages the build needs
# when they are missing, then configures and builds one CMake preset.

# Every package the build, the tests and the windowed game need on a fresh Debian 12 machine; clang
# and its runtime build the fuzz harnesses, python3 runs the soak runner; desktop-file-utils and appstream
# validate the installed desktop entry and metainfo.
HILLRACE_PACKAGES=(
    build-essential cmake ninja-build pkg-config git clang-format
    libbox2d-dev libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core libopenal-dev libsqlite3-dev
    nlohmann-json3-dev libtweeny-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth desktop-file-utils appstream
    clang libclang-rt-14-dev python3
)

hillrace_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

hillrace_install_missing() {
    local missing=()
    local package
    for package in "${HILLRACE_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# How many compilers and tests run at once: every core unless HILLRACE_JOBS says fewer, for a machine
# shared with other builds.
hillrace_jobs() {
    echo "${HILLRACE_JOBS:-$(nproc)}"
}

# hillrace_build PRESET: configure (once) and build that preset.
hillrace_build() {
    local preset="$1"
    local root
    root="$(hillrace_root)"
    cmake --preset "$preset" -S "$root" >/dev/null
    cmake --build --preset "$preset" --parallel "$(hillrace_jobs)"
}
