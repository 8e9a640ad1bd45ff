#!/usr/bin/env bash
# Writes a headless script for a simulator run: start time $1 (hhmm) typed on the title screen, $2 seconds of
# virtual time in which an operator tries the first three plan lines every 2.5 s, a clock nudge every $3 cycles
# (0: none), double speed when $4 is 1, then the keys that the end-of-day notice and the exit screen take.
set -euo pipefail
start=$1 seconds=$2 nudge=$3 double=$4
echo "start ${start:0:2}:${start:2:2}:00 02.03.2026"
echo "wait 200"
for _ in 1 2 3 4; do echo "key Delete"; done
echo "type $start"
echo "key Enter"
echo "wait 3000"
if [[ $double == 1 ]]; then printf 'key s\nwait 50\nclick 480 447\nwait 50\nkey p\n'; fi
cycles=$((seconds * 1000 / 2500))
for ((c = 1; c <= cycles; c++)); do
  printf 'wait 2500\nkey c\nkey c\nkey c\nkey v\nkey x\nkey v\nkey x\nkey v\nkey x\n'
  if ((nudge > 0 && c % nudge == 0)); then echo "key ]"; fi
done
printf 'wait 60000\nkey Enter\nwait 100\nkey Enter\n'
