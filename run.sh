#!/usr/bin/env bash
# Sets up what the program needs (its missing packages, its build; not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/vornix
