#include "audio/wav_file_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/small_tmpfs.h"

TEST(WavFileWriterTest, ARecordingThatRunsOutOfDiskSaysSo) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  WavFileWriter writer(disk.filePath("run.wav"));
  ASSERT_EQ(writer.open(), std::nullopt);
  disk.fill();
  const std::vector<qint16> samples(24'000, 1);
  std::optional<QString> failure;
  for (int second = 0; second < 4 && !failure; ++second) {
    failure = writer.append(samples.data(), samples.size());
  }
  ASSERT_TRUE(failure) << "the disk has no room for a second of samples";
  EXPECT_TRUE(failure->contains("No space left on device")) << failure->toStdString();
  EXPECT_TRUE(failure->contains("run.wav"));
}
