# Shared by the end-to-end scripts: what the shipped content holds, read from its table of stages
# (assets/CONTENT.md, written by the content tool beside the stage database), so that a script
# names stages and the content says which pictures they show. Run from the repository's root.
content_table=assets/CONTENT.md

# Reads the table's stage rows into `stage`, `picture` and `judge`, then runs the awk program
# $1 on each (with the variables given after it); one awk, so no pipe can break under pipefail.
on_stage_rows() {
  local program=$1; shift
  awk -F'|' "$@" '{ for (i = 2; i <= 5; i++) gsub(/^ +| +$/, "", $i)
    stage = $2 + 0; picture = $3; judge = $5 }
    $2 !~ /^[0-9]+$/ { next }
    '"$program" "$content_table"
}
stage_picture() {  # stage_picture N: the picture stage N shows (status 1 when there is none)
  on_stage_rows 'stage == n { print picture; found = 1; exit } END { exit !found }' -v n="$1"
}
first_stage() {  # first_stage JUDGE [FROM]: the first stage from FROM (1) on of that judge
  on_stage_rows 'stage >= from && judge == want { print stage; found = 1; exit }
    END { exit !found }' -v want="$1" -v from="${2:-1}"
}

# The points of a solution file, world units "x y" per line.
points_of() {
  grep -o 'x="[-0-9.]*" y="[-0-9.]*"' "$1" | sed 's/x="\([-0-9.]*\)" y="\([-0-9.]*\)"/\1 \2/'
}
solution_file() {  # solution_file PICTURE: its shipped dot path
  echo "assets/Resources/Gestures_V4/$1.xml"
}
# World points "x y" per line -> one stroke of a replay file, on the game screen of 540 x 960
# (75 pixels a world unit, the picture lifted by 0.4, from the top left).
replay_stroke() {
  awk '{ printf "%s[%.1f, %.1f]", (NR > 1 ? ", " : ""), $1 * 75 + 270, 480 - ($2 + 0.4) * 75 }'
}
