#!/usr/bin/env bash
# The animation's pace in a real window, with 343 particles: at the values 1, 50, 150 and
# 250, while the cube melts straight from start-up and while the hottest gas condenses,
# the achieved tick rate is the one Trevalo says it keeps within 5 %, and no paint comes less
# than a display frame (the screen's refresh rate as Qt reports it: 60 Hz under Xvfb,
# which has no vertical sync) after the one before. Trevalo reports its rates each second
# and takes the bar's values on standard input when TREVALO_RATES is set.
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
start_trevalo_reporting
wait_for 10 "window 'Trevalo'" window_named Trevalo >/dev/null
seen=0
failed=0

# Waits up to 10 s for the next report; sets `line` and its fields.
next_report() {
  for _ in $(seq 200); do
    local count
    count="$(grep -c '^rates:' "$log" || true)"
    if [ "$count" -gt "$seen" ]; then
      seen=$((seen + 1))
      line="$(grep '^rates:' "$log" | sed -n "${seen}p")"
      read -r _ _ ticks _ paints _ doubles _ interval _ value _ state _ _ _ period _ <<<"$line"
      return 0
    fi
    sleep 0.05
  done
  echo "no rate report within 10 s"
  exit 1
}

# Checks the report in `line` against the period that Trevalo says it ticks at (the
# interval, or the floor where that is shorter).
check() {
  local what="$1" expected
  expected="$(awk -v p="$period" 'BEGIN { print 1000 / p }')"
  if awk -v t="$ticks" -v e="$expected" 'BEGIN { d = t - e; if (d < 0) d = -d; exit !(d <= e * 0.05) }' &&
    [ "$doubles" -eq 0 ]; then
    echo "ok   $what: $ticks ticks/s (expected $expected), $paints paints/s, $doubles double paints"
  else
    echo "FAIL $what: $ticks ticks/s (expected $expected), $paints paints/s, $doubles double paints"
    failed=1
  fi
}

# Moves the bar, lets one report go by (its second holds the change), checks two.
settle_and_check() {
  local target="$1" want="$2"
  echo "value $target" >&3
  next_report
  for _ in 1 2; do
    next_report
    [ "$state" = "$want" ] || { echo "FAIL value $target: state $state, expected $want"; exit 1; }
    check "value $value, state $state, interval $interval ms"
  done
}

# Start-up: the solid on the floor, ticking at the floor.
next_report
next_report
# The melt straight from start-up: every report taken while it lasts.
echo "value 150" >&3
melt=0
while next_report; do
  [ "$state" = F ] || break
  check "melting, interval $interval ms"
  melt=$((melt + 1))
done
[ "$melt" -ge 1 ] || { echo "FAIL the melt was over within a second"; failed=1; }
echo "the melt lasted $melt full reports"
[ "$state" = L ] || next_report

settle_and_check 150 L
settle_and_check 250 S
settle_and_check 50 G
settle_and_check 1 G

# The condensation from the hottest gas.
echo "value 150" >&3
next_report # holds the change
condensing=0
while next_report; do
  [ "$state" = C ] || break
  check "condensing, interval $interval ms"
  condensing=$((condensing + 1))
done
[ "$condensing" -ge 1 ] || { echo "FAIL the condensation was over within two seconds"; failed=1; }
echo "the condensation lasted $condensing more full reports"

screenshot "${E2E_SHOTS:-$work}/trevalo-pace.png"
background="$(convert "${E2E_SHOTS:-$work}/trevalo-pace.png" -alpha off -fill black +opaque 'rgb(220,255,255)' \
  -fill white -opaque 'rgb(220,255,255)' -format '%[fx:mean]' info:)"
awk -v b="$background" 'BEGIN { exit !(b > 0.2) }' || { echo "FAIL the screenshot shows no Trevalo window ($background)"; failed=1; }
[ "$failed" -eq 0 ] || { cat "$log"; exit 1; }
grep -q "refresh 60" "$log" || echo "note: the screen does not report 60 Hz: $(grep -m1 -o "refresh [0-9.]*" "$log")"
echo "ok"
