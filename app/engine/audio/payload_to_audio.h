#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <optional>

class AssetStore;

// Where the voice recordings live in the asset store; paths below are
// "<voice set>/<group>/<NAME>.wav".
inline const QString kVoiceAssetRoot = QStringLiteral("assets/voice/");

// "Global" (the operator's own voice) for the operator's audio, otherwise the
// accent of the caller's DXCC entity.
QString obtainAssetDir(bool isMyAudio, int dxccId);

// The recording an accent borrows when it lacks `path`: a phrase, digit or
// standard letter from "Global", a letter of another alphabet from the same
// accent's standard alphabet. None for "Global" itself or an unknown group.
std::optional<QString> fallbackAssetPath(const QString& path);

// The bytes of the recording at `path`, or of its fallback when it is
// missing (logged as a warning); empty, and logged as an error, when neither
// exists. Other asset-store errors propagate.
QCoro::Task<QByteArray> loadAssetBytes(AssetStore& assets, QString path);

// The recording's samples; empty when it is missing. Throws WavFormatError for
// a file that is not a usable WAV.
QCoro::Task<QByteArray> loadAssetsWavPcmData(AssetStore& assets, QString path);
