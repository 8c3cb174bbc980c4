#!/usr/bin/env bash
# Renders the shipped voice recordings, assets/voice/<set>/<group>/<NAME>.wav,
# from the tables in sets/<set>.tsv. Each table row is
#   group <TAB> name <TAB> engine/voice <TAB> text to speak
# Engines: festival/<voice>, flite/<voice>, espeak/<voice>[:<words per minute>].
# Every file leaves here as 16-bit signed mono PCM at 24 kHz, normalised and
# trimmed to about 30 ms of silence at each end. Output is byte for byte the
# same on every run (sox -R). Usage: generate.sh [SET...] (default: all sets).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${VOICE_OUT:-$root/assets/voice}"

sets=("$@")
if [ ${#sets[@]} -eq 0 ]; then
  sets=(Global US UK JP RU IN)
fi

for tool in sox festival flite espeak-ng; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool: run tools/voice/install-voice-packages.sh" >&2
    exit 1
  }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Extra sox effects per set, applied after resampling and before levelling.
set_effects() {
  case "$1" in
    JP) echo "pitch 100" ;;
    *) echo "" ;;
  esac
}

# Voice-specific set-up run in festival after selecting the voice.
festival_setup() {
  case "$1" in
    hindi_NSK_diphone)
      # The voice leaves the intonation method unset; a plain F0 line in the
      # speaker's range is enough for single words.
      echo "(Parameter.set 'Int_Method 'Simple)"
      echo "(set! int_simple_params '((f0_mean 120) (f0_std 14)))"
      ;;
  esac
}

# Trailing/leading hiss removal for voices with an audible noise floor: the
# profile comes from the first 80 ms of the raw take, which is silence.
needs_denoise() {
  case "$1" in
    festival/hindi_NSK_diphone) return 0 ;;
    *) return 1 ;;
  esac
}

render_set() {
  local set="$1" table="$here/sets/$1.tsv"
  local raw="$work/$set"
  mkdir -p "$raw"
  [ -f "$table" ] || { echo "no table for $set" >&2; exit 1; }

  # Festival: one batch script per voice keeps start-up cost to once per voice.
  local voices
  voices="$(awk -F'\t' '!/^#/ && NF >= 4 && $3 ~ /^festival\// { sub(/^festival\//, "", $3); print $3 }' "$table" | sort -u)"
  local voice
  for voice in $voices; do
    local script="$raw/$voice.scm"
    {
      echo "(voice_$voice)"
      festival_setup "$voice"
      awk -F'\t' -v v="festival/$voice" -v dir="$raw" \
        '!/^#/ && NF >= 4 && $3 == v {
           printf "(utt.save.wave (SynthText \"%s\") \"%s/%s__%s.wav\" (quote riff))\n", $4, dir, $1, $2
         }' "$table"
    } >"$script"
    festival -b "$script" >"$raw/$voice.log" 2>&1 || {
      cat "$raw/$voice.log" >&2
      exit 1
    }
  done

  local group name engine text
  while IFS=$'\t' read -r group name engine text; do
    case "$group" in '#'* | '') continue ;; esac
    local take="$raw/${group}__${name}.wav"
    case "$engine" in
      festival/*) ;;
      flite/*) flite -voice "${engine#flite/}" -t "$text" -o "$take" ;;
      espeak/*)
        local voice_name="${engine#espeak/}" speed=150
        if [[ "$voice_name" == *:* ]]; then
          speed="${voice_name##*:}"
          voice_name="${voice_name%%:*}"
        fi
        espeak-ng -v "$voice_name" -s "$speed" -w "$take" "$text"
        ;;
      *) echo "$set: unknown engine $engine" >&2; exit 1 ;;
    esac
    [ -s "$take" ] || { echo "$set: no audio for $group/$name" >&2; exit 1; }

    local pre=()
    if needs_denoise "$engine"; then
      sox -R "$take" -n trim 0 0.08 noiseprof "$raw/profile" 2>/dev/null
      pre=(noisered "$raw/profile" 0.3)
    fi
    mkdir -p "$out/$set/$group"
    # shellcheck disable=SC2046
    sox -R "$take" -b 16 -e signed -c 1 -r 24000 "$out/$set/$group/$name.wav" \
      "${pre[@]}" highpass 60 rate -v 24000 $(set_effects "$set") norm -1 \
      silence 1 0.01 -42d fade q 0.008 reverse silence 1 0.01 -42d fade q 0.008 reverse \
      pad 0.03 0.03
  done <"$table"
}

for set in "${sets[@]}"; do
  rm -rf "${out:?}/$set"
  render_set "$set"
  echo "$set: $(find "$out/$set" -name '*.wav' | wc -l) files"
done
