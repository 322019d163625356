#!/usr/bin/env bash
# Serves content/remote (the sample configuration document and its six pictures) on 127.0.0.1
# and starts the game with --config-url pointing at it. Extra arguments go to the game, e.g.
#   scripts/serve-config.sh
#   scripts/serve-config.sh --headless --seconds 8 --trace /tmp/config.jsonl
# PORT picks the port (default 8765, the one the sample document names; another port serves a
# copy with the picture addresses rewritten). The server stops when the game ends.
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${PORT:-8765}
folder=content/remote
if [ "$PORT" != 8765 ]; then
  copy=$(mktemp -d)
  cp content/remote/*.png "$copy"/
  sed "s#http://127.0.0.1:8765/#http://127.0.0.1:$PORT/#g" content/remote/AdsetupXML.xml > "$copy/AdsetupXML.xml"
  folder=$copy
fi
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$folder" >/dev/null 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  if [ "$folder" != content/remote ]; then rm -rf "$folder"; fi
}
trap cleanup EXIT
for _ in $(seq 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "serve-config: the server did not start on 127.0.0.1:$PORT (port taken? try PORT=8766 $0)" >&2
    exit 1
  fi
  sleep 0.05
done
echo "serve-config: content/remote on http://127.0.0.1:$PORT/"
scripts/play.sh --config-url "http://127.0.0.1:$PORT/AdsetupXML.xml" "$@"
