#include "audio/payload_to_audio.h"

#include <QStringList>

#include "audio/audio_loader.h"
#include "audio/wav_to_pcm.h"
#include "common/asset_store.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("audio");
const QString kGlobalVoice = QStringLiteral("Global");

// The outcome of one asset read: the bytes, or the not-found error. A
// coroutine cannot await inside a catch block, so the error is carried out.
struct AssetRead {
  QByteArray bytes;
  std::optional<QString> missing;
};

QCoro::Task<AssetRead> readAsset(AssetStore& assets, QString path) {
  try {
    // Kept in a local: g++ 12 destroys a co_await result inside a braced
    // initialiser twice.
    QByteArray bytes = co_await assets.loadBytes(kVoiceAssetRoot + path);
    co_return AssetRead{std::move(bytes), std::nullopt};
  } catch (const AssetNotFound& notFound) {
    AssetRead missing{{}, QString::fromUtf8(notFound.what())};
    co_return missing;
  }
}

}  // namespace

QString obtainAssetDir(bool isMyAudio, int dxccId) {
  if (isMyAudio) return kGlobalVoice;
  return obtainAccentByDxccId(dxccId);
}

std::optional<QString> fallbackAssetPath(const QString& path) {
  const QStringList parts = path.split(u'/');
  if (parts.size() < 3 || parts[0] == kGlobalVoice) return std::nullopt;
  const QString& set = parts[0];
  const QString& group = parts[1];
  const QString rest = parts.mid(2).join(u'/');
  if (group == u"Common" || group == u"Number") return kGlobalVoice + u'/' + group + u'/' + rest;
  if (group == u"ICAO") return kGlobalVoice + QStringLiteral("/ICAO/") + rest;
  if (group == u"Location" || group == u"Alphabet") return set + QStringLiteral("/ICAO/") + rest;
  return std::nullopt;
}

QCoro::Task<QByteArray> loadAssetBytes(AssetStore& assets, QString path) {
  const AssetRead first = co_await readAsset(assets, path);
  if (!first.missing) co_return first.bytes;

  const std::optional<QString> fallback = fallbackAssetPath(path);
  if (!fallback) {
    log().error(QStringLiteral("audio asset missing"), kTag, first.missing,
                {{QStringLiteral("path"), path}});
    co_return QByteArray();
  }
  log().warn(QStringLiteral("audio asset missing, using fallback"), kTag, first.missing,
             {{QStringLiteral("path"), path}, {QStringLiteral("fallback"), *fallback}});
  const AssetRead second = co_await readAsset(assets, *fallback);
  if (!second.missing) co_return second.bytes;
  log().error(QStringLiteral("audio asset and fallback missing"), kTag, second.missing,
              {{QStringLiteral("path"), path}, {QStringLiteral("fallback"), *fallback}});
  co_return QByteArray();
}

QCoro::Task<QByteArray> loadAssetsWavPcmData(AssetStore& assets, QString path) {
  const QByteArray bytes = co_await loadAssetBytes(assets, std::move(path));
  if (bytes.isEmpty()) co_return QByteArray();
  QByteArray pcm = co_await wavToPcm(bytes);
  co_return pcm;
}
