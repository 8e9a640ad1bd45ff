#!/usr/bin/env bash
# Installs what is missing, builds and starts the station-A simulator kwah in a fresh working directory.
exec "$(dirname "$0")/run-simulator.sh" kwah
