# What every test script shares, sourced once at its start: step names the case that starts, fail
# ends the test there with status 1. A script shows more at a failure by defining fail_shows (its
# programs' standard error, a screenshot), whose output goes to standard error, and names where
# it was by fail_where ("round 3"); a failure after a step names that step too.
step_now=
step() {
  step_now=$*
  echo "-- $*"
}
fail() {
  local where=
  declare -F fail_where >/dev/null && where=$(fail_where 2>/dev/null || true)
  echo "FAIL${where:+ ($where)}: ${step_now:+$step_now: }$*" >&2
  if declare -F fail_shows >/dev/null; then fail_shows >&2 2>/dev/null || true; fi
  exit 1
}
