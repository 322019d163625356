#!/usr/bin/env bash
# Writes the screenshot set (menu, level selection, one level per environment, scoped views,
# action camera, level pages, gun shop) by running the game headless with scripted scenarios.
#
#   scripts/screenshots.sh [--build DIR] [OUTDIR]
#
# DIR is a configured and built build folder (default build/); the game binary is DIR/app/longshot.
# OUTDIR defaults to build/screenshots. Nothing is built here. Headless runs use virtual time,
# so the same binary and content give the same pictures. docs/screenshots.md lists the files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) [ $# -ge 2 ] || { echo "screenshots.sh: --build needs a folder" >&2; exit 2; }
                 build="$2"; shift 2 ;;
        -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "screenshots.sh: unknown option $1" >&2; exit 2 ;;
        *) [ -z "$out" ] || { echo "screenshots.sh: one output folder only" >&2; exit 2; }
           out="$1"; shift ;;
    esac
done
[ -n "$out" ] || out="$root/build/screenshots"
bin="$build/app/longshot"
[ -x "$bin" ] || { echo "screenshots.sh: no game binary at $bin (build it first, or pass --build DIR)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "screenshots.sh: xvfb-run is not installed" >&2; exit 2; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
scenarios="$root/content/scenarios"
logs="$out/logs"
mkdir -p "$logs"

failed=0
# run NAME SCENARIO SECONDS:FILE... [-- GAME OPTIONS...]  (FILE relative to OUTDIR)
run() {
    local name="$1" scenario="$2"; shift 2
    local args=() shots=() s
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do shots+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    for s in "${shots[@]}"; do args+=(--screenshot "${s%%:*}:$out/${s#*:}"); done
    args+=("$@")
    if xvfb-run -a -s "-screen 0 1280x720x24" \
        env ALSOFT_DRIVERS=null "$bin" --headless --content "$root/content" \
        --scenario "$scenarios/$scenario" --trace "$logs/$name.jsonl" "${args[@]}" \
        >"$logs/$name.log" 2>&1; then
        echo "ok    $name"
    else
        echo "FAIL  $name (see $logs/$name.log)" >&2
        failed=1
    fi
    for s in "${shots[@]}"; do
        [ -s "$out/${s#*:}" ] || { echo "      missing $out/${s#*:}" >&2; failed=1; }
    done
}

run menu shots-menu.json 1.0:menu.png 2.5:level-selection.png 4.5:shop.png

envs=(desert1 desert2 interior green snow temple temple2 temple3 forest openArea)
for i in $(seq 1 10); do
    n=$(printf %02d "$i")
    run "level$n" "shots-level$n.json" "9.0:level$n-${envs[$((i - 1))]}.png"
done

# Scoped view at the end of the hold, then the replay after the release (10.2 s): the flight, the impact.
run rifle shots-rifle.json 10.1:scope-rifle.png 10.9:action-camera-1.png 12.2:action-camera-2.png
run sniper shots-sniper.json 10.1:scope-sniper.png
# One replay per preset (the seed draws it; each run checks which): the projectile in flight, the
# impact from the shooter's side, the view handed back.
run replay-bulletfollow shots-replay-bulletfollow.json 11.0:replay-bulletfollow-1-flight.png \
    12.2:replay-bulletfollow-2-impact.png 15.2:replay-bulletfollow-3-handback.png
run replay-fasthit shots-replay-fasthit.json 10.75:replay-fasthit-1-flight.png \
    11.7:replay-fasthit-2-impact.png 14.7:replay-fasthit-3-handback.png
run replay-hitslow shots-replay-hitslow.json 10.9:replay-hitslow-1-flight.png \
    12.0:replay-hitslow-2-impact.png 15.0:replay-hitslow-3-handback.png
run replay-slowhit shots-replay-slowhit.json 11.2:replay-slowhit-1-flight.png \
    12.7:replay-slowhit-2-impact.png 15.7:replay-slowhit-3-handback.png
# The replay of a shot at glass (the bottle of level 1, slow-hit preset) and at a person (level 2,
# bullet-follow preset): in flight and at the impact.
run replay-glass shots-replay-glass.json 11.2:replay-glass-1-flight.png 12.7:replay-glass-2-impact.png
run replay-person shots-replay-person.json 11.0:replay-person-1-flight.png 11.8:replay-person-2-impact.png
# The shot's effects: the muzzle flash and the dust of a shot into the ground in front (a miss:
# the player's view), glass shards from the bottle and sparks from the drone (the replay).
run fx-flash-ground shots-fx-flash-ground.json 10.24:fx-muzzle-flash.png 10.6:fx-impact-ground.png
run fx-glass shots-fx-glass.json 12.3:fx-impact-glass.png
run fx-metal shots-fx-metal.json 10.3:fx-impact-metal.png
# Levels a new player reaches (fresh preferences, the level unlocked: the first-play hint shows).
run newplayer-level02 shots-newplayer-level02.json 9.0:newplayer-level02.png
run newplayer-level38 shots-newplayer-level38.json 9.0:newplayer-level38.png
run level38-sniper shots-level38-sniper.json 10.2:level38-sniper.png
run complete shots-complete.json 22.0:complete.png
run fail shots-fail.json 37.5:extra-bullets.png 40.0:fail.png
run gift shots-gift.json 6.8:gift-box.png 8.8:gift-panel.png

# Ads: an interstitial and then a rewarded card over the complete page (every network ready),
# and the ad set-up scene.
run ads shots-ads.json 18.0:interstitial.png 25.0:rewarded-over-complete.png
run adsetup shots-adsetup.json 1.0:ad-setup.png

# The start-up with the sample configuration served on loopback (as scripts/serve-config.sh
# does): the privacy notice over the loading page, the menu ad, the banner in a level.
port=${SHOTS_CONFIG_PORT:-8793}
remote=$(mktemp -d)
cp "$root"/content/remote/*.png "$remote"/
sed "s#http://127.0.0.1:8765/#http://127.0.0.1:$port/#g" "$root/content/remote/AdsetupXML.xml" > "$remote/AdsetupXML.xml"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$remote" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
    sleep 0.05
done
startData=$(mktemp -d)
run start e2e-ads-start.json 0.5:privacy-over-loading.png 7.8:menu-ad.png 15.2:banner-in-game.png -- \
    --config-url "http://127.0.0.1:$port/AdsetupXML.xml" --data-dir "$startData"
# The house promotion and prompts over the menu, from a fresh start with the same configuration.
promoData=$(mktemp -d)
run promo shots-promo.json 0.8:privacy.png 8.0:menu-ad-over-menu.png 9.6:exit-page.png 11.2:more-games.png \
    14.5:house-ad.png 17.0:rate-star5.png 19.8:share.png 20.4:share-toast.png -- \
    --config-url "http://127.0.0.1:$port/AdsetupXML.xml" --data-dir "$promoData"
kill "$server" 2>/dev/null || true
rm -rf "$remote" "$startData" "$promoData"

if [ "$failed" -ne 0 ]; then
    echo "screenshots.sh: some runs failed" >&2
    exit 1
fi
echo "screenshots in $out"
