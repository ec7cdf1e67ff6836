#!/usr/bin/env bash
# Builds the browser build and serves its page on the loopback; open the
# address it prints. TILEWRIGHT_WEB_PORT chooses the port (default 8070).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tilewright_install_web_tools
tilewright_build web
port="${TILEWRIGHT_WEB_PORT:-8070}"
echo "tilewright in the browser: http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
