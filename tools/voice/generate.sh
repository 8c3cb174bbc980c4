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

# How each set's speaker talks, set in the synthesiser: flite options, and
# festival commands run after the voice is chosen. The accent sets speak a
# little slower than the engines' default, as an operator spelling his call in
# a language not his own does, and in their own pitch (kal speaks at 95 Hz).
flite_options() {
  case "$1" in
    JP) echo "--setf duration_stretch=1.08 --setf int_f0_target_mean=115" ;;
    IN) echo "--setf duration_stretch=1.15 --setf int_f0_target_mean=120" ;;
    *) echo "" ;;
  esac
}
festival_settings() {
  case "$1" in
    RU) echo "(Parameter.set 'Duration_Stretch 1.15)" ;;
    *) echo "" ;;
  esac
}

# Extra sox effects per set, applied after resampling and before levelling.
set_effects() {
  case "$1" in
    RU) echo "pitch -100" ;;
    *) echo "" ;;
  esac
}

# What a caller's set goes through before levelling, as an SSB operator's
# microphone chain would: the voice's fundamental below the voice channel is
# thinned out (it only takes headroom), the presence band around 2 kHz is
# lifted (the consonants that tell the words apart sit there, inside the
# receiver's 300-2700 Hz passband) and a speech processor raises the average
# level against the band noise: quick attack and release, up to 27 dB of gain
# on the quiet parts, and 1 ms of look-ahead so that an onset does not
# overshoot. The 6 dB of attenuation first keeps the lift from clipping. The
# operator's own voice (Global) is left natural.
caller_effects() {
  case "$1" in
    Global) echo "" ;;
    *) echo "highpass 220 highpass 220 vol 0.5 equalizer 2000 1q 8 compand 0.001,0.04 -70,-70,-55,-28,-35,-12,0,-8 0 -90 0.001" ;;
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
      festival_settings "$set"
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
      flite/*)
        # shellcheck disable=SC2046
        flite -voice "${engine#flite/}" $(flite_options "$set") -t "$text" -o "$take"
        ;;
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

    mkdir -p "$out/$set/$group"
    # Shaped first, levelled in a second pass: sox measures the level for
    # "norm" by running the effects before it twice, and a compander does
    # not give the same output twice. Levelled again after the trim: the
    # fade-in can take away a processed onset's peak.
    # shellcheck disable=SC2046
    sox -R "$take" -e floating-point -b 32 -c 1 -r 24000 "$raw/shaped.wav" \
      highpass 60 rate -v 24000 $(set_effects "$set") $(caller_effects "$set")
    sox -R "$raw/shaped.wav" -b 16 -e signed "$out/$set/$group/$name.wav" norm -3 \
      silence 1 0.01 -42d fade q 0.008 reverse silence 1 0.01 -42d fade q 0.008 reverse \
      norm -3 pad 0.03 0.03
  done <"$table"
}

for set in "${sets[@]}"; do
  rm -rf "${out:?}/$set"
  render_set "$set"
  echo "$set: $(find "$out/$set" -name '*.wav' | wc -l) files"
done
