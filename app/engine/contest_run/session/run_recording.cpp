#include "contest_run/session/run_recording.h"

#include <QDateTime>
#include <QDir>

#include "audio/audio_recorder.h"
#include "contest_run/session/contest_manager.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("recording");

}  // namespace

QString RecordingOutcome::sentence() const {
  if (!error) return QStringLiteral("Recording saved to %1").arg(path);
  if (path.isEmpty()) return QStringLiteral("The run was not recorded: %1.").arg(*error);
  return QStringLiteral("The recording in %1 is incomplete: %2.").arg(path, *error);
}

RunRecording::RunRecording(ContestManager& manager, AppSettings settings, QString folder,
                           Connect connect, std::size_t ringSamples)
    : manager_(manager),
      settings_(settings),
      folder_(std::move(folder)),
      connect_(std::move(connect)),
      ringSamples_(ringSamples),
      running_(manager.isContestRunningStream().subscribe([this](const bool& running) {
        if (running) {
          begin();
        } else {
          end();
        }
      })) {}

RunRecording::~RunRecording() {
  end();
}

QString RunRecording::fileName(const TrainingRunMetadata& metadata) {
  const QDateTime started = QDateTime::fromMSecsSinceEpoch(
      std::chrono::duration_cast<std::chrono::milliseconds>(metadata.startedAt().time_since_epoch())
          .count(),
      Qt::UTC);
  return started.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + metadata.contestId() +
         QStringLiteral(".wav");
}

void RunRecording::begin() {
  end();
  const std::optional<TrainingRunMetadata>& metadata = manager_.metadata();
  if (!settings_.recordAudio().get() || !metadata) return;
  runId_ = metadata->runId();
  const QString path = QDir(folder_).filePath(fileName(*metadata));
  std::variant<std::unique_ptr<AudioRecorder>, QString> started =
      QDir().mkpath(folder_)
          ? AudioRecorder::start(path, ringSamples_)
          : QStringLiteral("could not create the folder %1").arg(QDir::toNativeSeparators(folder_));
  if (auto* error = std::get_if<QString>(&started)) {
    log().warn(QStringLiteral("Recording not started"), kTag, *error,
               {{QStringLiteral("runId"), runId_}});
    outcome_.emit(RecordingOutcome{runId_, QString(), *error});
    return;
  }
  recorder_ = std::move(std::get<std::unique_ptr<AudioRecorder>>(started));
  connect_(recorder_.get());
  log().info(QStringLiteral("Recording started"), kTag,
             {{QStringLiteral("runId"), runId_}, {QStringLiteral("path"), path}});
}

void RunRecording::end() {
  if (!recorder_) return;
  connect_(nullptr);
  const AudioRecorder::Result& result = recorder_->finish();
  const LogFields fields{{QStringLiteral("runId"), runId_},
                         {QStringLiteral("path"), result.path},
                         {QStringLiteral("samples"), result.samples},
                         {QStringLiteral("droppedSamples"), qint64(result.droppedSamples)}};
  if (result.error) {
    log().warn(QStringLiteral("Recording incomplete"), kTag, result.error, fields);
  } else {
    log().info(QStringLiteral("Recording saved"), kTag, fields);
  }
  outcome_.emit(RecordingOutcome{runId_, QDir::toNativeSeparators(result.path), result.error});
  recorder_.reset();
}
