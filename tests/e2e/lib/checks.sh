# Shared by the end-to-end scripts: named checks that are counted, not fatal, so one run reports
# every failure; the script ends with `N passed, M failed` and a matching exit code.
passed=0
failed=0
skipped=0
check() {  # check NAME COMMAND...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok    $name"; else failed=$((failed + 1)); echo "FAIL  $name"; fi
}
skip() {  # skip NAME REASON: a check this run cannot make, said and counted apart
  skipped=$((skipped + 1)); echo "skip  $1 ($2)"
}
# The closing line: `N passed, M failed`, and `, K skipped` when some were.
summary() {
  echo "$passed passed, $failed failed$([ "$skipped" -gt 0 ] && echo ", $skipped skipped")"
}
