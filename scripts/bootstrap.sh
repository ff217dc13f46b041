#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, when they are missing.
# Usage: scripts/bootstrap.sh [--app] [--bench] [--fuzz]
#   --app adds Qt 6 and QScintilla for the desktop editor; --bench adds the tools the benchmarks compare against;
#   --fuzz adds clang and its libFuzzer and sanitizer runtimes.
set -euo pipefail

packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev libxml2-utils clang-format)
for arg in "$@"; do
    case "$arg" in
    --app) packages+=(qt6-base-dev libqscintilla2-qt6-dev) ;;
    --bench) packages+=(cloc ripgrep time) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "bootstrap: unknown option $arg" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
