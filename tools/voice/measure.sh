#!/usr/bin/env bash
# Measures how well the voice recordings can be copied, with an independent
# recogniser (pocketsphinx, US English model) restricted to the spelling
# vocabulary of words.tsv: the letters of all three alphabets, the digits and
# the phrases.
#
# Single words: every letter, digit and phrase file of each set, clean (the
# recording as it is) and at standard difficulty; scored word for word.
#
# Whole callsigns: callsigns drawn from the program's whole callsign pool
# (the same for every set: a caller of any set says whatever his call is),
# each made by `voxtrail-tool speak` exactly as a run plays a caller at
# standard difficulty: spelled in the set, in the caller's own voice of the
# audio seed, through the training effects, the passband and the limiter,
# then laid over the run's noise bed at its level under a speaking caller
# (the difficulty's bed level × 0.45). Three audio seeds (voice, effects and
# bed); one column with the standard alphabet, one with the mixed setting.
# Scored character by character: a letter counts when any word of its
# alphabets is recognised for it, a phrase when it is recognised whole.
#
# SP is the search-and-pounce station: "CQ contest" and his call, then
# "Thank you, QRZ", each in the voice set of his entity and his own voice.
#
# Usage: measure.sh [-v] [VOICE_DIR] (default: assets/voice). -v lists misses.
# MEASURE_SETS limits the sets (default "Global US UK JP RU IN SP"; Global,
# the operator's own voice, is measured as single words only), MEASURE_CALLS
# the callsigns per set (default 60), MEASURE_SEEDS the audio seeds (default
# "1 2 3"), MEASURE_ALPHABETS the alphabets (default "standard mixed"), MEASURE_JOBS the sets measured side by side (default: the cores).
# VOXTRAIL_TOOL names the tool (default: the release build's).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
verbose=0
if [ "${1:-}" = "-v" ]; then
  verbose=1
  shift
fi
voice_dir="$(cd "${1:-$root/assets/voice}" && pwd)"
model=/usr/share/pocketsphinx/model/en-us
tool="${VOXTRAIL_TOOL:-$root/build/release/tools/voxtrail-tool}"
read -r -a sets <<<"${MEASURE_SETS:-Global US UK JP RU IN SP}"
read -r -a seeds <<<"${MEASURE_SEEDS:-1 2 3}"
call_count="${MEASURE_CALLS:-60}"
jobs="${MEASURE_JOBS:-$(nproc)}"
read -r -a alphabets <<<"${MEASURE_ALPHABETS:-standard mixed}"

command -v pocketsphinx_batch >/dev/null || {
  echo "missing pocketsphinx: run tools/voice/install-voice-packages.sh" >&2
  exit 1
}
[ -x "$tool" ] || {
  echo "missing $tool: build it (scripts/build.sh release --target voxtrail-tool)" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tool reads the recordings from the data folder beside it: a copy of it
# beside a data folder whose voices are the ones measured.
tool_data="$(cd "$(dirname "$tool")/.." && pwd)/data"
[ -d "$tool_data/assets" ] || tool_data="$(cd "$(dirname "$tool")" && pwd)/data"
mkdir -p "$work/tool/data/assets"
cp "$tool" "$work/tool/voxtrail-tool"
for entry in "$tool_data/assets/"*; do
  [ "$(basename "$entry")" = voice ] || ln -s "$entry" "$work/tool/data/assets/"
done
ln -s "$voice_dir" "$work/tool/data/assets/voice"
tool="$work/tool/voxtrail-tool"

# Grammar words are lower case, without hyphens.
token() { tr '[:upper:]' '[:lower:]' | tr -d -- '-'; }

# group <TAB> name <TAB> spoken words
awk -F'\t' '!/^#/ && NF >= 3 { print $1 "\t" $2 "\t" $3 }' "$here/words.tsv" |
  while IFS=$'\t' read -r group name words; do
    printf '%s\t%s\t%s\n' "$group" "$name" "$(echo "$words" | token)"
  done >"$work/vocabulary"

# Pronunciations: the model's dictionary for the words in use, plus spellings
# it lacks and the on-air variants (Kilo as "keelo", Quebec as "kebeck").
cut -f3 "$work/vocabulary" | tr ' ' '\n' | sort -u >"$work/words"
{
  awk 'NR == FNR { want[$1] = 1; next }
       { w = $1; sub(/\(.*/, "", w); if (w in want) print }' \
    "$work/words" "$model/cmudict-en-us.dict"
  cat "$here/measure-extra.dict"
} | sort -u >"$work/dict"

# One item is a word or a whole phrase; a callsign is any sequence of items.
items="$(cut -f3 "$work/vocabulary" | sort -u | paste -sd'|' | sed 's/|/ | /g')"
for kind in word call; do
  {
    echo "#JSGF V1.0;"
    echo "grammar spelling;"
    echo "<item> = $items;"
    if [ "$kind" = word ]; then
      echo "public <utterance> = <item>;"
    else
      echo "public <utterance> = <item>+;"
    fi
  } >"$work/$kind.jsgf"
done

# A faint noise floor: the recogniser misfires on digital silence.
sox -R -n -r 16000 -c 1 -b 16 "$work/floor.wav" synth 30 whitenoise vol 0.002

# The standard noise bed of each audio seed, long enough for any utterance,
# and its level while a caller speaks (the difficulty's bed level × 0.45).
bed_level=0.099
for seed in "${seeds[@]}"; do
  "$tool" noise-bed --seed "$seed" --difficulty standard --out "$work/bed-$seed-once.wav"
  sox -R "$work/bed-$seed-once.wav" "$work/bed-$seed.wav" repeat 3
done
"$tool" noise-bed --seed 1 --difficulty standard --out "$work/bed-word-once.wav"
sox -R "$work/bed-word-once.wav" "$work/bed-word.wav" repeat 3

# The callsigns: drawn from the pool by a Park-Miller generator, the same on
# every run.
awk -v want="$call_count" '
  { pool[NR] = $1 }
  END {
    x = 20240601
    for (n = 0; n < want && n < NR; ) {
      x = (x * 16807) % 2147483647
      call = pool[1 + x % NR]
      if (!(call in taken)) { taken[call] = 1; print call; n++ }
    }
  }' "$tool_data/assets/callsign/callsigns.txt" >"$work/calls"

# on_bed IN.wav BED OUT.wav: IN padded, over BED at the level under a
# speaking caller, with the floor, at 16 kHz.
on_bed() {
  local in="$1" bed="$2" out="$3" dir length
  dir="$(dirname "$out")"
  sox -R "$in" "$dir/padded.wav" pad 0.3 0.3
  length="$(soxi -D "$dir/padded.wav")"
  sox -R -m -v 1 "$dir/padded.wav" -v "$bed_level" "$bed" -r 16000 -c 1 -b 16 \
    "$dir/mixed.wav" trim 0 "$length"
  sox -R -m "$dir/mixed.wav" "$work/floor.wav" "$out" trim 0 "$length"
}

# clean IN.wav OUT.wav: IN padded, with the floor, at 16 kHz.
clean() {
  local in="$1" out="$2" dir length
  dir="$(dirname "$out")"
  sox -R "$in" -r 16000 -c 1 -b 16 "$dir/padded.wav" vol 0.9 pad 0.3 0.3
  length="$(soxi -D "$dir/padded.wav")"
  sox -R -m "$dir/padded.wav" "$work/floor.wav" "$out" trim 0 "$length"
}

# recognise KIND DIR: decodes DIR/ctl (ids of DIR/audio/<id>.wav) into DIR/hyp
# as "id <TAB> words".
recognise() {
  local kind="$1" dir="$2"
  pocketsphinx_batch -hmm "$model/en-us" -dict "$work/dict" -jsgf "$work/$kind.jsgf" \
    -ctl "$dir/ctl" -cepdir "$dir/audio" -cepext .wav -adcin yes -adchdr 44 \
    -hyp "$dir/raw-hyp" -logfn "$dir/log" >/dev/null 2>&1 || true
  awk '{ n = NF
         while (n > 0 && substr($n, 1, 1) != "(") n--
         if (n == 0) next
         id = substr($n, 2); sub(/\)$/, "", id)
         words = ""
         for (i = 1; i < n; i++) words = words (i > 1 ? " " : "") $i
         print id "\t" words }' "$dir/raw-hyp" >"$dir/hyp"
}

# as_symbols: "id <TAB> words" into "id <TAB> symbols", a symbol for each
# item (the character a letter or digit word stands for, @NAME for a
# phrase), reading the longest item first.
as_symbols() {
  awk -F'\t' '
    FILENAME == ARGV[1] {
      symbol = ($1 == "Common") ? "@" $2 : $2
      item[$3] = symbol
      n = split($3, parts, " "); if (n > longest) longest = n
      next
    }
    {
      n = split($2, w, " "); out = ""
      for (i = 1; i <= n; ) {
        found = 0
        for (len = longest; len >= 1 && !found; len--) {
          if (i + len - 1 > n) continue
          words = w[i]
          for (k = 1; k < len; k++) words = words " " w[i + k]
          if (words in item) { out = out (out == "" ? "" : " ") item[words]; i += len; found = 1 }
        }
        if (!found) { out = out (out == "" ? "" : " ") "?" w[i]; i++ }
      }
      print $1 "\t" out
    }' "$work/vocabulary" -
}

# score DIR LABEL: counts the tokens of DIR/expected (id <TAB> tokens) that
# DIR/heard has, aligned by least edits; prints "hits total".
score() {
  local dir="$1"
  awk -F'\t' -v verbose="$verbose" -v label="$2" '
    NR == FNR { heard[$1] = $2; next }
    {
      nr = split($2, r, " "); nh = split(heard[$1], h, " ")
      for (i = 0; i <= nr; i++) d[i, 0] = i
      for (j = 0; j <= nh; j++) d[0, j] = j
      for (i = 1; i <= nr; i++)
        for (j = 1; j <= nh; j++) {
          best = d[i-1, j-1] + (r[i] == h[j] ? 0 : 1)
          if (d[i-1, j] + 1 < best) best = d[i-1, j] + 1
          if (d[i, j-1] + 1 < best) best = d[i, j-1] + 1
          d[i, j] = best
        }
      i = nr; j = nh; hits = 0
      while (i > 0 && j > 0) {
        if (r[i] == h[j] && d[i, j] == d[i-1, j-1]) { hits++; i--; j-- }
        else if (d[i, j] == d[i-1, j-1] + 1) { i--; j-- }
        else if (d[i, j] == d[i-1, j] + 1) i--
        else j--
      }
      ok += hits; all += nr
      if (verbose && hits < nr) printf "  %s %s: want %s, heard %s\n", label, $1, $2, heard[$1] > "/dev/stderr"
    }
    END { print ok + 0, all + 0 }' "$dir/heard" "$dir/expected"
}

# characters CALL: the symbols of a callsign, one per character.
characters() { echo "$1" | sed 's/./& /g; s/ $//'; }

# measure_words SET CONDITION: single words; prints "hits total".
measure_words() {
  local set="$1" condition="$2" dir="$work/$1/words-$2"
  mkdir -p "$dir/audio"
  : >"$dir/ctl"
  : >"$dir/expected"
  local group name words
  while IFS=$'\t' read -r group name words; do
    local file="$voice_dir/$set/$group/$name.wav" id="$group-$name"
    [ -f "$file" ] || continue
    if [ "$condition" = clean ]; then
      clean "$file" "$dir/audio/$id.wav"
    else
      "$tool" caller-audio --difficulty "$condition" --audio-seed 1 --caller "$set-$id" \
        --out "$dir/caller.wav" "$file"
      on_bed "$dir/caller.wav" "$work/bed-word.wav" "$dir/audio/$id.wav"
    fi
    echo "$id" >>"$dir/ctl"
    printf '%s\t%s\n' "$id" "$words" >>"$dir/expected"
  done <"$work/vocabulary"
  recognise word "$dir"
  cp "$dir/hyp" "$dir/heard"
  score "$dir" "$set/$condition"
}

# measure_calls SET ALPHABET SEED: whole callsigns (for SP, the station's
# CQ and thanks); prints "hits total".
measure_calls() {
  local set="$1" alphabet="$2" seed="$3" dir="$work/$1/calls-$2-$3"
  mkdir -p "$dir/audio"
  : >"$dir/ctl"
  : >"$dir/expected"
  local speak=("$tool" speak --phonic "$alphabet" --seed "$seed" --difficulty standard
    --audio-seed "$seed")
  local call id
  while read -r call; do
    id="$(echo "$call" | tr '/' '_')"
    if [ "$set" = SP ]; then
      "${speak[@]}" --caller "$call" --out "$dir/cq.wav" @CQ.wav "$call"
      on_bed "$dir/cq.wav" "$work/bed-$seed.wav" "$dir/audio/$id-cq.wav"
      printf '%s\t@CQ %s\n' "$id-cq" "$(characters "$call")" >>"$dir/expected"
      "${speak[@]}" --caller "$call" --out "$dir/tu.wav" @TU_QRZ.wav
      on_bed "$dir/tu.wav" "$work/bed-$seed.wav" "$dir/audio/$id-tu.wav"
      printf '%s\t@TU_QRZ\n' "$id-tu" >>"$dir/expected"
      printf '%s\n%s\n' "$id-cq" "$id-tu" >>"$dir/ctl"
    else
      "${speak[@]}" --voice "$set" --caller "$call" --out "$dir/call.wav" "$call"
      on_bed "$dir/call.wav" "$work/bed-$seed.wav" "$dir/audio/$id.wav"
      printf '%s\t%s\n' "$id" "$(characters "$call")" >>"$dir/expected"
      echo "$id" >>"$dir/ctl"
    fi
  done <"$work/calls"
  recognise call "$dir"
  as_symbols <"$dir/hyp" >"$dir/heard"
  score "$dir" "$set/$alphabet/$seed"
}

# measure_set SET: writes the set's results to $work/result-SET as
# "kind condition hits total" lines.
measure_set() {
  local set="$1" out="$work/result-$1"
  : >"$out"
  # Global is the operator's own voice, never played as a caller.
  local conditions=(clean standard)
  [ "$set" = Global ] && conditions=(clean)
  if [ "$set" != SP ]; then
    for condition in "${conditions[@]}"; do
      echo "word $condition $(measure_words "$set" "$condition")" >>"$out"
    done
  fi
  [ "$set" = Global ] && return
  for alphabet in "${alphabets[@]}"; do
    for seed in "${seeds[@]}"; do
      echo "call $alphabet-$seed $(measure_calls "$set" "$alphabet" "$seed")" >>"$out"
    done
  done
}

running=0
for set in "${sets[@]}"; do
  [ "$set" = SP ] || [ -d "$voice_dir/$set" ] || continue
  measure_set "$set" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b ? 100 * a / b : 0 }'; }

echo "Single words (words recognised)"
printf '%-8s%-16s%-16s\n' set clean standard
for set in "${sets[@]}"; do
  [ -s "$work/result-$set" ] && grep -q '^word' "$work/result-$set" || continue
  printf '%-8s' "$set"
  for condition in clean standard; do
    if read -r hits all < <(awk -v c="$condition" '$1 == "word" && $2 == c { print $3, $4 }' "$work/result-$set"); then
      printf '%-16s' "$hits/$all $(percent "$hits" "$all")%"
    else
      printf '%-16s' "-"
    fi
  done
  echo
done
echo
echo "Whole callsigns at standard, $call_count calls from the pool (characters recognised;"
echo "mean of audio seeds ${seeds[*]}, lowest and highest seed in brackets)"
printf '%-8s%-22s%-22s\n' set "${alphabets[@]}"
for set in "${sets[@]}"; do
  [ -s "$work/result-$set" ] && grep -q '^call' "$work/result-$set" || continue
  printf '%-8s' "$set"
  for alphabet in "${alphabets[@]}"; do
    printf '%-22s' "$(awk -v a="$alphabet" '
      $1 == "call" && index($2, a "-") == 1 {
        hits += $3; all += $4; p = $4 ? 100 * $3 / $4 : 0
        if (n == 0 || p < low) low = p
        if (n == 0 || p > high) high = p
        n++
      }
      END { printf "%.0f%% (%.0f-%.0f)", all ? 100 * hits / all : 0, low, high }' "$work/result-$set")"
  done
  echo
done
