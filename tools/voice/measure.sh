#!/usr/bin/env bash
# Measures how well a listener can copy the voice recordings, as he hears
# them in a run. An independent recogniser (pocketsphinx) is restricted to the
# spelling vocabulary of the mixed phonetic setting: the letters of all three
# alphabets, the digits and the common phrases (words.tsv). Each voice set is
# heard
#   - as single words: every Number, ICAO, Location, Alphabet and Common file;
#   - as whole callsigns: the callsigns of measure-calls.tsv, each letter in an
#     alphabet drawn as the mixed setting draws it (one of two, one of three
#     for D, E, G, H, K, O, P, S and T), scored word by word;
# clean (the recordings as they are) and at each difficulty: processed by
# `voxtrail-tool caller-audio` as the player processes a caller's clip (his
# voice, the training effects, the receiver's passband) and laid over the
# run's noise bed at its level under a speaking caller.
# Prints one table: words recognised per set and condition.
# Usage: measure.sh [-v] [VOICE_DIR] (default: assets/voice). -v lists misses.
# MEASURE_SETS="JP RU" limits the sets; MEASURE_CONDITIONS="clean standard"
# the conditions. VOXTRAIL_TOOL names the tool (default: the release build's).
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
read -r -a conditions <<<"${MEASURE_CONDITIONS:-clean beginner standard advanced}"
read -r -a sets <<<"${MEASURE_SETS:-Global US UK JP RU IN}"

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

# A faint noise floor for the clean condition: the recogniser misfires on
# digital silence.
sox -R -n -r 16000 -c 1 -b 16 "$work/floor.wav" synth 20 whitenoise vol 0.002

# The noise bed of each difficulty, long enough for any callsign, and its
# level while a caller speaks (the difficulty's bed level × 0.45).
bed_level() {
  case "$1" in
    beginner) echo 0.027 ;;
    standard) echo 0.099 ;;
    advanced) echo 0.2475 ;;
  esac
}
for condition in "${conditions[@]}"; do
  [ "$condition" = clean ] && continue
  "$tool" noise-bed --seed 1 --difficulty "$condition" --out "$work/bed-$condition-once.wav"
  sox -R "$work/bed-$condition-once.wav" "$work/bed-$condition.wav" repeat 2
done

# hear CONDITION CALLER IN.wav OUT.wav: IN as the recogniser gets it, 16 kHz.
hear() {
  local condition="$1" caller="$2" in="$3" out="$4" length
  if [ "$condition" = clean ]; then
    sox -R "$in" -r 16000 -c 1 -b 16 "$work/padded.wav" vol 0.9 pad 0.3 0.3
  else
    "$tool" caller-audio --difficulty "$condition" --audio-seed 1 --caller "$caller" \
      --out "$work/caller.wav" "$in"
    sox -R "$work/caller.wav" "$work/caller-padded.wav" pad 0.3 0.3
    local length
    length="$(soxi -D "$work/caller-padded.wav")"
    sox -R -m -v 1 "$work/caller-padded.wav" -v "$(bed_level "$condition")" \
      "$work/bed-$condition.wav" -r 16000 -c 1 -b 16 "$work/padded.wav" trim 0 "$length"
  fi
  length="$(soxi -D "$work/padded.wav")"
  sox -R -m "$work/padded.wav" "$work/floor.wav" "$out" trim 0 "$length"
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

# score DIR: counts the words of DIR/expected (id <TAB> words) that the
# recogniser got, aligned by least edits; prints "hits total".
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
    END { print ok + 0, all + 0 }' "$dir/hyp" "$dir/expected"
}

# spell_calls SET: "callsign <TAB> words <TAB> files" for the set's callsigns.
# The alphabet of each letter comes from a Park-Miller generator, the same in
# every awk; the neutral set spells in the standard alphabet only, as the
# program does.
spell_calls() {
  local set="$1"
  awk -F'\t' -v set="$set" '
    FILENAME == ARGV[1] { if ($1 == "ICAO" || $1 == "Location" || $1 == "Alphabet" || $1 == "Number") word[$1, $2] = $3; next }
    $1 == set {
      n = split($2, calls, " ")
      x = 20240601
      for (c = 1; c <= n; c++) {
        call = calls[c]; files = ""; words = ""
        for (k = 1; k <= length(call); k++) {
          ch = substr(call, k, 1)
          if (ch ~ /[0-9]/) group = "Number"
          else if (set == "Global") group = "ICAO"
          else {
            x = (x * 16807) % 2147483647
            choices = index("DEGHKOPST", ch) ? 3 : 2
            pick = x % choices
            group = pick == 0 ? "ICAO" : pick == 1 ? "Location" : "Alphabet"
          }
          files = files " " group "/" ch ".wav"
          words = words (words == "" ? "" : " ") word[group, ch]
        }
        print call "\t" words "\t" substr(files, 2)
      }
    }' "$work/vocabulary" "$here/measure-calls.tsv"
}

declare -A result
for set in "${sets[@]}"; do
  set_dir="$voice_dir/$set"
  [ -d "$set_dir" ] || continue
  # The single-word list: every file of the set that the vocabulary names.
  : >"$work/$set-words"
  while IFS=$'\t' read -r group name words; do
    [ -f "$set_dir/$group/$name.wav" ] && printf '%s-%s\t%s\t%s/%s.wav\n' "$group" "$name" "$words" "$group" "$name" >>"$work/$set-words"
  done <"$work/vocabulary"
  spell_calls "$set" >"$work/$set-calls"

  for condition in "${conditions[@]}"; do
    for kind in word call; do
      dir="$work/$set/$condition/$kind"
      mkdir -p "$dir/audio"
      : >"$dir/ctl"
      : >"$dir/expected"
      list="$work/$set-words"
      [ "$kind" = call ] && list="$work/$set-calls"
      while IFS=$'\t' read -r id words files; do
        [ -n "$id" ] || continue
        inputs=()
        for file in $files; do inputs+=("$set_dir/$file"); done
        if [ ${#inputs[@]} -eq 1 ]; then
          cp "${inputs[0]}" "$dir/joined.wav"
        else
          sox -R "${inputs[@]}" "$dir/joined.wav"
        fi
        hear "$condition" "$set-$id" "$dir/joined.wav" "$dir/audio/$id.wav"
        echo "$id" >>"$dir/ctl"
        printf '%s\t%s\n' "$id" "$words" >>"$dir/expected"
      done <"$list"
      recognise "$kind" "$dir"
      result[$set, $condition, $kind]="$(score "$dir" "$set/$condition")"
    done
  done
done

cell() {
  local hits all
  read -r hits all <<<"$1"
  if [ "${all:-0}" -eq 0 ]; then
    printf '%-15s' "-"
  else
    printf '%-15s' "$(printf '%d/%d %.0f%%' "$hits" "$all" "$(awk -v a="$hits" -v b="$all" 'BEGIN { print 100 * a / b }')")"
  fi
}

for kind in word call; do
  if [ "$kind" = word ]; then echo "Single words"; else echo "Whole callsigns (words)"; fi
  printf '%-8s' "set"
  for condition in "${conditions[@]}"; do printf '%-15s' "$condition"; done
  echo
  for set in "${sets[@]}"; do
    [ -n "${result[$set, ${conditions[0]}, $kind]:-}" ] || continue
    printf '%-8s' "$set"
    for condition in "${conditions[@]}"; do cell "${result[$set, $condition, $kind]}"; done
    echo
  done
  echo
done
