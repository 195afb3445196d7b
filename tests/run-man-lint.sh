#!/usr/bin/env bash
# run-man-lint.sh GROFF PAGE
# The manual page must format with no warning of any kind.
set -u
warnings=$("$1" -man -ww -z "$2" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
    printf 'groff: status %s\n%s\n' "$status" "$warnings"
    exit 1
fi
