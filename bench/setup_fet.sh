#!/bin/sh
# Installs the open-source timetabler FET (its command-line fet-cl) for
# bench/fet_bench only; the program itself never needs it.
set -e
if command -v fet-cl >/dev/null 2>&1; then exit 0; fi
apt-get install -y --no-install-recommends fet
