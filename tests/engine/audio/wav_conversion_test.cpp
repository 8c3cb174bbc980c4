#include <gtest/gtest.h>

#include <QtEndian>

#include "audio/pcm_to_wav.h"
#include "audio/wav_to_pcm.h"
#include "common/await_task.h"
#include "common/concat_bytes.h"

namespace {

QByteArray chunk(const char* id, const QByteArray& payload, quint32 declaredSize) {
  char size[4];
  qToLittleEndian(declaredSize, size);
  return QByteArray(id, 4) + QByteArray(size, 4) + payload;
}

QByteArray chunk(const char* id, const QByteArray& payload) {
  return chunk(id, payload, static_cast<quint32>(payload.size()));
}

QByteArray riff(const QByteArray& chunks, const char* form = "WAVE", const char* tag = "RIFF") {
  return QByteArray(tag, 4) + QByteArray("\x00\x00\x00\x00", 4) + QByteArray(form, 4) + chunks;
}

const QByteArray kFormat16 = chunk("fmt ", QByteArray(16, '\x01'));

quint32 uint32At(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QString errorOf(const QByteArray& wav) {
  try {
    wavToPcmSync(wav);
  } catch (const WavFormatError& error) {
    return QString::fromUtf8(error.what());
  }
  return QStringLiteral("no error");
}

}  // namespace

TEST(WavToPcm, ReturnsTheFirstDataChunkAfterSkippingOthers) {
  const QByteArray samples("\x01\x02\x03\x04\x05", 5);
  struct Case {
    const char* name;
    QByteArray wav;
    QByteArray pcm;
  };
  const Case cases[] = {
      {"empty data chunk", riff(kFormat16 + chunk("data", {})), {}},
      {"extended format and a list chunk",
       riff(chunk("fmt ", QByteArray(18, '\x02')) + chunk("LIST", "INFOabcd") +
            chunk("data", samples)),
       samples},
      {"odd chunk without pad byte",
       riff(chunk("junk", "abc") + kFormat16 + chunk("data", samples) + chunk("data", "zz")),
       samples},
      {"odd data size kept", riff(kFormat16 + chunk("data", "xyz")), "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wavToPcmSync(c.wav), c.pcm);
  }
}

TEST(WavToPcm, RejectsMalformedFilesWithTheirReason) {
  const QByteArray valid = riff(kFormat16 + chunk("data", QByteArray(8, '\0')));
  struct Case {
    QByteArray wav;
    const char* error;
  };
  const Case cases[] = {
      {valid.first(43), "Invalid WAV: File too small"},
      {QByteArray(), "Invalid WAV: File too small"},
      {riff(kFormat16 + chunk("data", QByteArray(8, '\0')), "WAVE", "RIFX"),
       "Invalid WAV: Missing RIFF header"},
      {riff(kFormat16 + chunk("data", QByteArray(8, '\0')), "AVI "),
       "Invalid WAV: Missing WAVE header"},
      {riff(kFormat16 + chunk("data", QByteArray(8, '\0'), 9)),
       "Invalid WAV: Corrupted data chunk"},
      {riff(kFormat16 + chunk("data", QByteArray(8, '\0'), 0xFFFFFFFF)),
       "Invalid WAV: Corrupted data chunk"},
      {riff(kFormat16 + chunk("LIST", QByteArray(12, 'x'))), "PCM data not found in WAV"},
      {riff(chunk("fmt ", QByteArray(16, '\0'), 0xFFFFFFF0) + chunk("data", QByteArray(8, '\0'))),
       "PCM data not found in WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(errorOf(c.wav), QString::fromUtf8(c.error));
  }
}

TEST(WavToPcm, TheWorkerPoolVersionDeliversResultsAndErrors) {
  const QByteArray pcm("\x10\x20\x30\x40", 4);
  EXPECT_EQ(awaitTask(wavToPcm(pcm16ToWav(pcm))), pcm);
  EXPECT_THROW(awaitTask(wavToPcm(QByteArray("RIFF"))), WavFormatError);
}

TEST(PcmToWav, WritesTheFixedHeaderAroundThePcm) {
  const QByteArray empty = pcm16ToWav({});
  ASSERT_EQ(empty.size(), 44);
  EXPECT_EQ(empty.first(4), "RIFF");
  EXPECT_EQ(uint32At(empty, 4), 36u);
  EXPECT_EQ(empty.sliced(8, 8), "WAVEfmt ");
  EXPECT_EQ(uint32At(empty, 16), 16u);
  EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 20), 1);
  EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 22), 1);
  EXPECT_EQ(uint32At(empty, 24), 24000u);
  EXPECT_EQ(uint32At(empty, 28), 48000u);
  EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 32), 2);
  EXPECT_EQ(qFromLittleEndian<quint16>(empty.constData() + 34), 16);
  EXPECT_EQ(empty.sliced(36, 4), "data");
  EXPECT_EQ(uint32At(empty, 40), 0u);

  QByteArray pcm(1001, '\0');
  for (int i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<char>(i * 7);
  const QByteArray wav = pcm16ToWav(pcm);
  EXPECT_EQ(uint32At(wav, 4), 1037u);
  EXPECT_EQ(uint32At(wav, 40), 1001u);
  EXPECT_EQ(wavToPcmSync(wav), pcm);
}

TEST(ConcatBytes, JoinsInListOrder) {
  EXPECT_EQ(concatBytes({"ab", {}, "cde"}), "abcde");
  EXPECT_EQ(concatBytes({}), QByteArray());
}
