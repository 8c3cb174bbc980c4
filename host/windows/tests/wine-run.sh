#!/usr/bin/env bash
# Runs a Windows program under Wine in the session that wine-session.sh
# started: wine-run.sh STATE_DIR PROGRAM [ARGUMENTS...]
set -euo pipefail

session="$1/session.env"
shift
if [ ! -f "$session" ]; then
  echo "wine-run.sh: no Wine session in $(dirname "$session"); run wine-session.sh start first" >&2
  exit 1
fi
# shellcheck source=/dev/null
source "$session"
exec "$WINE" "$@"
