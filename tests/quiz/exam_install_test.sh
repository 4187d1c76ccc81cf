#!/usr/bin/env bash
# The install of the build tree $1: with an exam group, the eight quizzes are
# set-group-ID to it (mode 2755) and no other program is; without one, no program is.
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: only root can give the installed programs a group of its choice"
  exit 77
fi
# chgrp takes a group by number: no account is added to the machine for this test.
group=47011
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake -DCMAKE_INSTALL_PREFIX="$prefix/exam" -DQUIZ_EXAM_GROUP=$group -P "$build/cmake_install.cmake" >/dev/null
cmake -DCMAKE_INSTALL_PREFIX="$prefix/plain" -P "$build/cmake_install.cmake" >/dev/null

quizzes=" quiz_isdncid quiz_dlu quiz_ltg quiz_rc quiz_sdh quiz_ewsd1 quiz_cp113 quiz_mb "
status=0
# check PREFIX GROUP: the quizzes 2755 of GROUP (755 of root's group when GROUP is 0),
# every other program 755 of root's group, and each program of the suite present.
check() {
  local folder=$1/bin quiz_mode=2755 found=""
  [ "$2" -ne 0 ] || quiz_mode=755
  for path in "$folder"/*; do
    name=${path##*/}
    want="755 0"
    [[ "$quizzes" == *" $name "* ]] && want="$quiz_mode $2"
    got=$(stat -c '%a %g' -- "$path")
    if [ "$got" != "$want" ]; then echo "$path: mode and group $got, expected $want"; status=1; fi
    found+=" $name"
  done
  for name in $quizzes bankedit bankedit_wide banktext quizresults; do
    [[ "$found " == *" $name "* ]] || { echo "$folder: $name not installed"; status=1; }
  done
}
check "$prefix/exam" $group
check "$prefix/plain" 0
exit $status
