#!/usr/bin/env bash
# Installs what is missing, builds and starts the station-B simulator kwhvs in a fresh working directory.
exec "$(dirname "$0")/run-simulator.sh" kwhvs
