#!/usr/bin/env bash
# Paints a crate onto the first level with the mouse and test-plays it, checking that the screen answers each time.
source "$(dirname "$0")/common.sh"
middle_cell=30x30+692+400
level_panel=300x280+20+20

launch
eventually is_still 1600x900+0+0 || fail "the editor never came to rest"
click 1224 28  # the tab "Pieces"
click 1115 216 # the crate
click 707 415 3 # makes room in the middle cell
eventually is_still $middle_cell || fail "the board never came to rest"
click 707 415
eventually has_changed $middle_cell || fail "the click painted nothing"

eventually is_still $level_panel || fail "the panel never came to rest"
click 97 497 # "Play"
eventually has_changed $level_panel || fail "test play did not start"

quit
echo "The editor painted and played in a real window."
