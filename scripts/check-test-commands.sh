#!/bin/sh
# Every `ctest ... -R PATTERN` that README.md and docs/*.md show must select at least one test of
# this build (run in the build folder). Usage: check-test-commands.sh SOURCE-FOLDER
set -eu
source=$1
patterns=$(mktemp)
trap 'rm -f "$patterns"' EXIT
# The pattern after -R, quoted ('...') or up to the next space or backquote.
grep -ohE "ctest [^\`]*-R +('[^']*'|[^ \`']+)" "$source/README.md" "$source"/docs/*.md |
    sed -E "s/.*-R +//; s/^'(.*)'\$/\\1/" >"$patterns" || true
status=0
while IFS= read -r pattern; do
    count=$(ctest -N -R "$pattern" | sed -n 's/^Total Tests: //p')
    if [ "${count:-0}" -eq 0 ]; then
        echo "the documented test command ctest -R '$pattern' selects no test"
        status=1
    else
        echo "ctest -R '$pattern': $count tests"
    fi
done <"$patterns"
exit $status
