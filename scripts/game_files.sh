# The names of the game's two files, read from their one home, the C++ header
# src/pc98/game_files.h. Sourced:  source scripts/game_files.sh  sets PICTURE_FILE and
# RECORDS_FILE.
game_files_header="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/pc98/game_files.h"
PICTURE_FILE=$(sed -n 's/.*kPictureFile = "\([^"]*\)".*/\1/p' "$game_files_header")
RECORDS_FILE=$(sed -n 's/.*kBestMovesFile = "\([^"]*\)".*/\1/p' "$game_files_header")
if [[ -z $PICTURE_FILE || -z $RECORDS_FILE ]]; then
  echo "no file names in $game_files_header" >&2
  exit 1
fi
