// Checks the shipped voice recordings: every file the program asks for is in
// every voice set that must hold it, in the one format the player reads
// without conversion (16-bit signed mono PCM at 24 kHz).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const QString kVoiceDir = QStringLiteral(VOXTRAIL_SOURCE_DIR "/assets/voice");
const QStringList kAccents = {QStringLiteral("US"), QStringLiteral("UK"), QStringLiteral("JP"),
                              QStringLiteral("RU"), QStringLiteral("IN")};
const QStringList kAllSets = QStringList{QStringLiteral("Global")} + kAccents;
constexpr int kBytesPerSecond = 24000 * 2;

QStringList letters(QStringView chosen = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
  QStringList names;
  for (QChar letter : chosen) names.append(QString(letter));
  return names;
}

QStringList digits() {
  QStringList names;
  for (int digit = 0; digit <= 9; ++digit) names.append(QString::number(digit));
  return names;
}

struct Requirement {
  QStringList sets;
  QString group;
  QStringList names;
  double maxSeconds;
};

// What the program asks for, and from which voice sets.
const QList<Requirement>& requirements() {
  static const QList<Requirement> table = {
      {kAllSets, QStringLiteral("Common"), {QStringLiteral("PORTABLE")}, 3.0},
      {{QStringLiteral("Global")},
       QStringLiteral("Common"),
       {QStringLiteral("EXCH"), QStringLiteral("AGN"), QStringLiteral("NO_COPY"),
        QStringLiteral("BEFORE")},
       4.0},
      // A search-and-pounce station calls CQ and thanks in his own voice set.
      {kAllSets,
       QStringLiteral("Common"),
       {QStringLiteral("CQ"), QStringLiteral("TU_QRZ"), QStringLiteral("NR"), QStringLiteral("5_9"),
        QStringLiteral("ROGER_YOU_ARE_59")},
       4.0},
      {kAllSets, QStringLiteral("Number"), digits(), 3.0},
      {kAllSets, QStringLiteral("ICAO"), letters(), 3.0},
      {kAccents, QStringLiteral("Location"), letters(), 3.0},
      {kAccents, QStringLiteral("Alphabet"), letters(u"DEGHKOPST"), 3.0},
  };
  return table;
}

struct WavInfo {
  quint16 format = 0;
  quint16 channels = 0;
  quint32 sampleRate = 0;
  quint32 byteRate = 0;
  quint16 blockAlign = 0;
  quint16 bitsPerSample = 0;
  QByteArray data;
};

// Walks the RIFF chunks; nullopt when the file is not a well-formed WAV with
// both a "fmt " and a "data" chunk inside its bounds.
std::optional<WavInfo> readWav(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
    return std::nullopt;
  }
  const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
  const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };

  WavInfo info;
  bool haveFormat = false;
  bool haveData = false;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = u32(at + 4);
    const qsizetype body = at + 8;
    if (size > bytes.size() - body) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      info.format = u16(body);
      info.channels = u16(body + 2);
      info.sampleRate = u32(body + 4);
      info.byteRate = u32(body + 8);
      info.blockAlign = u16(body + 12);
      info.bitsPerSample = u16(body + 14);
      haveFormat = true;
    } else if (id == "data") {
      info.data = bytes.mid(body, size);
      haveData = true;
    }
    at = body + size + (size % 2);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return info;
}

int peakLevel(const QByteArray& samples) {
  int peak = 0;
  for (qsizetype at = 0; at + 1 < samples.size(); at += 2) {
    const int value = qFromLittleEndian<qint16>(samples.constData() + at);
    peak = std::max(peak, std::abs(value));
  }
  return peak;
}

TEST(VoiceAssets, EveryRequiredRecordingIsAudibleMonoPcmAt24kHz) {
  int checked = 0;
  for (const Requirement& requirement : requirements()) {
    for (const QString& set : requirement.sets) {
      for (const QString& name : requirement.names) {
        const QString relative = QStringLiteral("%1/%2/%3.wav").arg(set, requirement.group, name);
        SCOPED_TRACE(relative.toStdString());
        const std::optional<WavInfo> wav = readWav(kVoiceDir + u'/' + relative);
        if (!wav) {
          ADD_FAILURE() << "missing or not a WAV file";
          continue;
        }
        ++checked;
        EXPECT_EQ(wav->format, 1) << "not PCM";
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, 24000u);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->blockAlign, 2);
        EXPECT_EQ(wav->byteRate, static_cast<quint32>(kBytesPerSecond));

        const double seconds = double(wav->data.size()) / kBytesPerSecond;
        EXPECT_EQ(wav->data.size() % 2, 0);
        EXPECT_GE(seconds, 0.1) << "too short to hold a spoken word";
        EXPECT_LE(seconds, requirement.maxSeconds);
        // A failed synthesis shows up as near-silence; the recordings are
        // normalised to -3 dBFS, which leaves headroom for the volume.
        EXPECT_GT(peakLevel(wav->data), 16000);
        EXPECT_LE(peakLevel(wav->data), 23300);
      }
    }
  }
  // Six sets of stroke, caller phrases (CQ, thanks and the three replies),
  // digits and ICAO letters; Global's operator phrases; the accents' two
  // further alphabets.
  EXPECT_EQ(checked, 6 * (1 + 5 + 10 + 26) + 4 + 5 * (26 + 9));
}

TEST(VoiceAssets, TreeHoldsOnlyNamesTheProgramAsksFor) {
  QSet<QString> known;
  for (const Requirement& requirement : requirements()) {
    for (const QString& set : requirement.sets) {
      for (const QString& name : requirement.names) {
        known.insert(QStringLiteral("%1/%2/%3.wav").arg(set, requirement.group, name));
      }
    }
  }
  const QDir root(kVoiceDir);
  QDirIterator files(kVoiceDir, QDir::Files, QDirIterator::Subdirectories);
  int seen = 0;
  while (files.hasNext()) {
    const QString relative = root.relativeFilePath(files.next());
    ++seen;
    EXPECT_TRUE(known.contains(relative)) << relative.toStdString();
  }
  EXPECT_EQ(seen, known.size());
}

TEST(VoiceAssets, WholeTreeStaysUnder20MB) {
  qint64 total = 0;
  QDirIterator files(kVoiceDir, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) total += QFileInfo(files.next()).size();
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 20LL * 1000 * 1000);
}

}  // namespace
