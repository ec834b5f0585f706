#!/usr/bin/env bash
# Replaces the lines between <!-- NAME:begin --> and <!-- NAME:end --> of
# README.md by the file TABLE: readme-table.sh NAME TABLE. The README is
# written whole beside itself first, so a failure leaves it as it was.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
table=$2
readme="$root/README.md"
grep -q "<!-- $name:begin -->" "$readme" || { echo "readme-table: README.md has no $name markers" >&2; exit 1; }
awk -v t="$table" -v b="<!-- $name:begin -->" -v e="<!-- $name:end -->" '
  $0 == b { print; while ((getline line < t) > 0) print line; skip = 1; next }
  $0 == e { skip = 0 }
  !skip' "$readme" > "$readme.new"
mv "$readme.new" "$readme"
