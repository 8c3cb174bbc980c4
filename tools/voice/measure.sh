#!/usr/bin/env bash
# Measures how well the letter and digit recordings can be told apart: every
# file of the Number, ICAO, Location and Alphabet groups of every voice set is
# fed to pocketsphinx, whose grammar holds only the English words of that
# group (the ten digits, or the words of one spelling alphabet). A file counts
# as recognised when the recogniser returns the word in words.tsv.
# Prints the share recognised per set; -v also lists every miss.
# Usage: measure.sh [-v] [VOICE_DIR] (default: assets/voice).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
verbose=0
if [ "${1:-}" = "-v" ]; then
  verbose=1
  shift
fi
voice_dir="${1:-$root/assets/voice}"
model=/usr/share/pocketsphinx/model/en-us

command -v pocketsphinx_batch >/dev/null || {
  echo "missing pocketsphinx: run tools/voice/install-voice-packages.sh" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Grammar words are lower case, without hyphens.
token() { tr '[:upper:]' '[:lower:]' | tr -d -- '-'; }

# Pronunciations: the model's dictionary for the words in use, plus spellings
# it lacks and the on-air variants (Kilo as "keelo", Quebec as "kebeck").
awk -F'\t' '!/^#/ { print $3 }' "$here/words.tsv" | token | sort -u >"$work/words"
{
  awk 'NR == FNR { want[$1] = 1; next }
       { w = $1; sub(/\(.*/, "", w); if (w in want) print }' \
    "$work/words" "$model/cmudict-en-us.dict"
  cat "$here/measure-extra.dict"
} | sort -u >"$work/dict"

# A faint noise floor: the recogniser misfires on digital silence.
sox -R -n -r 16000 -c 1 -b 16 "$work/floor.wav" synth 10 whitenoise vol 0.002

for set_dir in "$voice_dir"/*/; do
  set="$(basename "$set_dir")"
  ok=0
  all=0
  for group in Number ICAO Location Alphabet; do
    [ -d "$set_dir/$group" ] || continue
    g="$work/$set/$group"
    mkdir -p "$g/audio"
    awk -F'\t' -v grp="$group" '!/^#/ && $1 == grp { print $2 "\t" $3 }' "$here/words.tsv" \
      >"$g/expected"
    {
      echo "#JSGF V1.0;"
      echo "grammar words;"
      echo "public <word> = $(cut -f2 "$g/expected" | token | paste -sd'|' | sed 's/|/ | /g');"
    } >"$g/grammar.jsgf"
    : >"$g/ctl"
    while IFS=$'\t' read -r name _; do
      src="$set_dir/$group/$name.wav"
      [ -f "$src" ] || continue
      sox -R "$src" -r 16000 -c 1 -b 16 "$g/clean.wav" vol 0.9 pad 0.3 0.3
      len="$(soxi -D "$g/clean.wav")"
      sox -R -m "$g/clean.wav" "$work/floor.wav" "$g/audio/$name.wav" trim 0 "$len"
      echo "$name" >>"$g/ctl"
    done <"$g/expected"
    pocketsphinx_batch -hmm "$model/en-us" -dict "$work/dict" -jsgf "$g/grammar.jsgf" \
      -ctl "$g/ctl" -cepdir "$g/audio" -cepext .wav -adcin yes -adchdr 44 \
      -hyp "$g/hyp" -logfn "$g/log" >/dev/null 2>&1
    while IFS=$'\t' read -r name word; do
      [ -f "$g/audio/$name.wav" ] || continue
      want="$(echo "$word" | token)"
      got="$(awk -v id="$name" '$NF == "(" id || $(NF-1) == "(" id { $NF = ""; $(NF-1) = ""; print; exit }' "$g/hyp" | xargs)"
      all=$((all + 1))
      if [ "$got" = "$want" ]; then
        ok=$((ok + 1))
      elif [ "$verbose" -eq 1 ]; then
        echo "  $set/$group/$name: want $want, heard ${got:-nothing}"
      fi
    done <"$g/expected"
  done
  if [ "$all" -gt 0 ]; then
    printf '%-8s %3d/%-3d %5.1f %%\n' "$set" "$ok" "$all" "$(awk -v a="$ok" -v b="$all" 'BEGIN { print 100 * a / b }')"
  fi
done
