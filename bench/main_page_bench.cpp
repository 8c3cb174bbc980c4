#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "async/fire_and_forget.h"
#include "audio/sdl_audio_engine.h"
#include "bottom_panel/qso_operation_area/qso_input_area.h"
#include "bottom_panel/qso_operation_area/qso_operation_area.h"
#include "common/await_task.h"
#include "contest_run/keyboard_hook.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/station.h"
#include "contest_run/session/station_services.h"
#include "contest_run/simulation/automated_operator.h"
#include "main_page/main_page.h"
#include "qso_result_table/qso_record_table.h"
#include "settings_store/settings_store.h"
#include "widgets/filtered_line_edit.h"

namespace {

void ensureWidgetApplication() {
  static int argc = 1;
  static char name[] = "voxtrail_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // Never destroyed: at exit Qt's own globals go first, and an application
  // destroyed after them crashes the process after the results are out.
  static auto* const application = new QApplication(argc, argv);
  Q_UNUSED(application);
}

// The program's services in real time: the shipped assets, the SDL audio
// device (SDL's dummy driver unless SDL_AUDIODRIVER says otherwise), a
// database and settings in a temporary folder, and the station and the main
// page over them.
class RealTimeStation {
 public:
  RealTimeStation()
      : services_(QStringLiteral(VOXTRAIL_DATA_DIR), folder_.filePath("voxtrail.db"),
                  std::make_unique<SdlAudioEngine>(), Scheduler::real()) {
    SdlAudioEngine::init();
    store_ = awaitTask(SettingsStore::open(folder_.filePath("settings.json"))).store;
    awaitTask(services_.callsignLoader().loadCallsigns());
    awaitTask(services_.dxccManager().loadDxcc());
    AppSettings settings(*store_);
    settings.stationCallsign().set(QStringLiteral("DL1ABC"));
    settings.contestDuration().set(1);
    settings.pendingQuestionSeed().set(7);
    station_ = std::make_unique<Station>(services_, *store_, Scheduler::real());
    page_ = std::make_unique<MainPage>(MainPageServices{settings, station_->manager(),
                                                        station_->input(), services_.dxccManager(),
                                                        services_.database(), Scheduler::real(),
                                                        /*openSoundDevice=*/nullptr,
                                                        /*soundOutput=*/nullptr});
    page_->resize(1280, 720);
    page_->show();
    page_->activateWindow();
    QCoreApplication::processEvents();
  }
  ~RealTimeStation() {
    page_.reset();
    station_.reset();
    SdlAudioEngine::deinit();
    QCoreApplication::processEvents();
  }

  MainPage& page() { return *page_; }
  ContestManager& manager() { return station_->manager(); }
  // Types into the page's CALL and Exchange fields as the operator's edits do.
  AutomatedOperator::Typist typist() {
    return [this](const TypedFields& typed) {
      QsoInputArea& area = page_->operationArea().inputArea();
      for (const auto& [field, text] :
           {std::pair<FilteredLineEdit*, QString>{&area.callField(), typed.callsign},
            {&area.exchangeField(), typed.exchange}}) {
        field->setText(text);
        Q_EMIT field->textEdited(field->text());
      }
    };
  }
  AudioPlayer& audioPlayer() { return services_.audioPlayer(); }

 private:
  QTemporaryDir folder_;
  StationServices services_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Station> station_;
  std::unique_ptr<MainPage> page_;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Notes when `widget` is next painted.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
  bool painted = false;
};

// A key typed into Call until the field shows it: the key event, the filters,
// the input state and the paint of the field. Goal: well under 30 ms.
void BM_KeyInCallToPaint(benchmark::State& state) {
  ensureWidgetApplication();
  RealTimeStation station;
  FilteredLineEdit& call = station.page().operationArea().inputArea().callField();
  call.setFocus();
  PaintWatch watch(call);
  std::vector<double> latencies;
  bool erase = false;
  for (auto _ : state) {
    watch.painted = false;
    QElapsedTimer clock;
    clock.start();
    const Qt::Key key = erase ? Qt::Key_Backspace : Qt::Key_K;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, erase ? QString() : QStringLiteral("k"));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&call, &press);
    QCoreApplication::sendEvent(&call, &release);
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
    latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
    erase = !erase;
  }
  state.counters["median_ms"] = median(latencies);
  state.counters["worst_ms"] = *std::max_element(latencies.begin(), latencies.end());
}
BENCHMARK(BM_KeyInCallToPaint)->Iterations(200)->Unit(benchmark::kMillisecond);

// A one-minute run worked by an automated operator in real time: from each
// Enter to the first sample of the operator's answer in the audio device's
// callback, plus one device buffer, after which that sample is heard.
// Goal: median under 30 ms.
void BM_EnterToFirstSampleOfTheAnswer(benchmark::State& state) {
  ensureWidgetApplication();
  for (auto _ : state) {
    RealTimeStation station;
    std::vector<double> latencies;
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> enterAt;
    std::uint64_t startedBefore = 0;
    const KeyboardHook enterWatch(
        [&](const KeyEvent& event) {
          if (event.kind == KeyEvent::Kind::down && event.key == Qt::Key_Return) {
            enterAt = clock.nsecsElapsed();
            startedBefore = SdlAudioEngine::voicesStarted();
          }
        },
        [] {});
    // The audio thread's count, looked at every millisecond.
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (enterAt && SdlAudioEngine::voicesStarted() > startedBefore) {
        const auto buffer =
            std::chrono::duration<double, std::milli>(SdlAudioEngine::bufferDuration());
        latencies.push_back(double(clock.nsecsElapsed() - *enterAt) / 1e6 + buffer.count());
        enterAt.reset();
      }
    });
    poll.start(1);
    AutomatedOperator automatedOperator(station.manager(), station.typist(), station.audioPlayer(),
                                        Scheduler::real(), 1.0, 7);
    fireAndForget(station.manager().startContest());
    QCoreApplication::processEvents();
    automatedOperator.start();
    QElapsedTimer limit;
    limit.start();
    while (station.manager().isContestRunning() && limit.elapsed() < 90'000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.counters["median_ms"] = median(latencies);
    state.counters["worst_ms"] =
        latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    state.counters["samples"] = double(latencies.size());
    state.counters["buffer_ms"] =
        std::chrono::duration<double, std::milli>(SdlAudioEngine::bufferDuration()).count();
  }
}
BENCHMARK(BM_EnterToFirstSampleOfTheAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

QList<QsoTableData> loggedRows(int count) {
  QList<QsoTableData> rows;
  for (int n = 0; n < count; ++n) {
    QsoTableData row;
    row.id = n + 1;
    row.utcInSeconds = n * 7;
    row.runId = QStringLiteral("run");
    row.callsign = QStringLiteral("K%1ABC").arg(n % 40);
    row.callsignCorrect = n % 9 == 0 ? QStringLiteral("W1AW") : row.callsign;
    row.exchange = QString::number(n);
    row.exchangeCorrect = n % 7 == 0 ? QStringLiteral("5") : row.exchange;
    rows.append(row);
  }
  return rows;
}

// A live-query delivery of 500 contacts turned into rows and drawn: the
// conversion, the model's reset and a full paint of the visible rows.
// Goal: under 5 ms.
void BM_RebuildTableOf500Rows(benchmark::State& state) {
  ensureWidgetApplication();
  RealTimeStation station;
  QsoRecordTable& table = station.page().recordTable();
  const QList<QsoTableData> rows = loggedRows(500);
  for (auto _ : state) {
    table.showResults(qsoResultsFromRecords(rows));
    table.view().viewport()->repaint();
  }
}
BENCHMARK(BM_RebuildTableOf500Rows)->Unit(benchmark::kMillisecond);

}  // namespace
