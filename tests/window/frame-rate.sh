#!/usr/bin/env bash
# Measures the frame rate of level 1 in a 540x960 window, drawn by software, while the player swaps pieces. It prints
# what the game measured; it asserts nothing, since the figure depends on the machine.
source "$(dirname "$0")/common.sh"
export FERROW_FRAME_STATS=1 LIBGL_ALWAYS_SOFTWARE=1

launch --size 540x960
sleep 12
for _ in $(seq 6); do
  xdotool mousemove --window "$window" 270 505 sleep 0.2 mousedown 1 sleep 0.1 \
    mousemove --window "$window" 270 535 sleep 0.1 mousemove --window "$window" 270 560 sleep 0.1 mouseup 1 sleep 1.5
done
sleep 6
resident=$(ps -o rss= -p $process)
quit
grep 'frame stats' "$work/log" | tail -n 4
echo "resident memory in level 1: $((resident / 1024)) MB"
