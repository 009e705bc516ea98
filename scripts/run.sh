#!/usr/bin/env bash
# Installs what is missing, builds the program (Release), prepares its data folders with the sample parts
# database when none is there, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
dir=$(bash "$root/scripts/build.sh" Release --program | tail -n 1)

shared="${XDG_DATA_HOME:-$HOME/.local/share}/Tessoral/Vantrel"
docs="$HOME/Documents"
if [ -f "${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" ]; then
  d=$(sed -n 's/^XDG_DOCUMENTS_DIR="\(.*\)"/\1/p' "${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" | tail -n 1)
  [ -n "$d" ] && docs=${d//\$HOME/$HOME}
fi
user="$docs/Tessoral/Vantrel"
mkdir -p "$shared" "$user"
if [ -f "$dir/data/Vantrel_Database.db" ] && [ ! -f "$shared/Vantrel_Database.db" ]; then
  cp "$dir/data/Vantrel_Database.db" "$shared/Vantrel_Database.db"
fi
exec "$dir/bin/vantrel" "$@"
