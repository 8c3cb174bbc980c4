#!/usr/bin/env bash
# Checks the layering of the logic (app/ by default, or the tree given as the
# only argument). The layers, from the bottom, are the folders platform,
# model, engine and ui; each is its own include root (see app/CMakeLists.txt
# and docs/architecture.md). Fails when
#   - a source lies outside the four layers,
#   - a file includes a file of a higher layer, in any include form,
#   - a file names a header by its layer folder ("ui/..."), which only works
#     from the repository root,
#   - the folders of one layer include each other in a cycle.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../app}" && pwd)
cd "$root"

declare -A rank=([platform]=0 [model]=1 [engine]=2 [ui]=3)
status=0
fail() {
  echo "$1"
  status=1
}

declare -A known
mapfile -t sources < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
  -o -name '*.inl' -o -name '*.ipp' \) | sed 's#^\./##' | sort)
for file in "${sources[@]}"; do known[$file]=1; done

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

for file in "${sources[@]}"; do
  layer=${file%%/*}
  if [ "$layer" = "$file" ] || [ -z "${rank[$layer]+set}" ]; then
    fail "$file lies outside the layers platform, model, engine and ui"
    continue
  fi
  inner=${file#*/}
  folder=${inner%%/*}
  [ "$folder" = "$inner" ] && folder=.
  while IFS= read -r included; do
    to=
    for candidate in platform model engine ui; do
      if [ -n "${known[$candidate/$included]+set}" ]; then
        to=$candidate
        break
      fi
    done
    if [ -z "$to" ]; then
      first=${included%%/*}
      if [ -n "${rank[$first]+set}" ] && [ -n "${known[$included]+set}" ]; then
        fail "$file includes $included by its layer folder; name it from the layer's root"
        to=$first
        included=${included#*/}
      else
        continue # outside the logic, or beside the including file
      fi
    fi
    if [ "${rank[$to]}" -gt "${rank[$layer]}" ]; then
      fail "$file ($layer) includes $included ($to)"
    elif [ "$to" = "$layer" ]; then
      target=${included%%/*}
      [ "$target" = "$included" ] && target=.
      [ "$target" != "$folder" ] && echo "$layer/$folder $layer/$target" >>"$edges"
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/p' "$file")
done

# tsort names the folders of a cycle on its error output.
if ! loops=$(sort -u "$edges" | tsort 2>&1 >/dev/null); then
  fail "folders include each other in a cycle:"
  echo "$loops" | sed -n 's/^tsort: //p' | grep -v "input contains a loop" | sed 's/^/  /'
fi
exit $status
