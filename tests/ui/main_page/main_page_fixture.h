#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "audio/sound_output.h"
#include "bottom_panel/qso_operation_area/qso_input_area.h"
#include "bottom_panel/qso_operation_area/qso_operation_area.h"
#include "bottom_panel/qso_speed_area/qso_speed_area.h"
#include "bottom_panel/run_button/run_button.h"
#include "contest_run/run_log.h"
#include "engine/contest_run/support/run_fixture.h"
#include "main_page/main_page.h"
#include "qso_result_table/qso_record_table.h"
#include "qso_result_table/qso_record_table_model.h"
#include "support/fake_sound_device.h"
#include "widgets/filtered_line_edit.h"

// The fake sound device, made before the station that plays on it.
struct FakeSoundDeviceHolder {
  FakeSoundDevice soundDevice_;
};

// The main page over a whole station on the virtual clock, its sound output
// over a fake device, shown in an active window so that the fields can hold
// the focus.
class MainPageTest : protected FakeSoundDeviceHolder, public RunFixture {
 protected:
  MainPageTest()
      : RunFixture(shippedDataDirectory(), nullptr, SilentSamples::computed, &soundDevice_) {
    station().handOverInputArea();
    build();
  }
  ~MainPageTest() override { page_.reset(); }

  // Builds the page again, as with the settings stored now.
  void build() {
    page_.reset();
    page_ = std::make_unique<MainPage>(MainPageServices{
        settings(), manager(), input(), station().dxccManager(), station().database(),
        station().scheduler(), [this] { return soundDeviceFailure_; }, &soundOutput_});
    page_->resize(1280, 720);
    page_->show();
    page_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
    station().settle();
  }

  MainPage& page() { return *page_; }
  SoundOutput& soundOutput_ = *station().soundOutput();

  // Why the sound device cannot be opened when RUN asks; none by default.
  void failSoundDevice(std::optional<QString> reason) { soundDeviceFailure_ = std::move(reason); }
  QsoInputArea& inputArea() { return page_->operationArea().inputArea(); }
  const TypedFields& typed() { return page_->operationArea().typed(); }
  // Into the page's fields, as the operator's edits.
  void type(const QString& callsign, const QString& exchangeText = QString()) override {
    for (const auto& [field, text] :
         {std::pair<FilteredLineEdit*, QString>{&call(), callsign}, {&exchange(), exchangeText}}) {
      field->setText(text);
      Q_EMIT field->textEdited(field->text());
    }
  }
  FilteredLineEdit& call() { return inputArea().callField(); }
  FilteredLineEdit& rst() { return inputArea().rstField(); }
  FilteredLineEdit& exchange() { return inputArea().exchangeField(); }
  RunButton& runButton() { return page_->speedArea().runButton(); }
  const QsoRecordTableModel& table() { return page_->recordTable().model(); }

  // Presses RUN or STOP and lets the announcements arrive.
  void pressRunButton() {
    runButton().click();
    station().settleUntil([this] {
      return runButton().text() ==
             (manager().isContestRunning() ? QStringLiteral("STOP") : QStringLiteral("RUN"));
    });
  }

  // Logs a contact into the current run's contact log directly.
  void insertQso(qint64 utc, const QString& call, const QString& callCorrect,
                 const QString& exchange = QStringLiteral("001"),
                 const QString& exchangeCorrect = QStringLiteral("001")) {
    QsoTableCompanion row;
    row.utcInSeconds = utc;
    row.runId = manager().runId();
    row.stationCallsign = QStringLiteral("DL1ABC");
    row.callsign = call;
    row.callsignCorrect = callCorrect;
    row.exchange = exchange;
    row.exchangeCorrect = exchangeCorrect;
    manager().runLog()->append(awaitTask(station().database().insertQso(row)));
  }

  // Lets the live query deliver until the table has `rows` rows.
  void untilTableRows(int rows) {
    for (int pass = 0; pass < 200 && table().rowCount() != rows; ++pass) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      station().settle();
    }
    ASSERT_EQ(table().rowCount(), rows);
  }

  // The titles of the toasts over the page.
  QStringList toastTitles() {
    QStringList titles;
    for (QWidget* toast : page_->findChildren<QWidget*>(QStringLiteral("toast"))) {
      if (!toast->isVisible()) continue;
      titles.append(toast->findChild<QLabel*>(QStringLiteral("toastTitle"))->text());
    }
    return titles;
  }

 private:
  std::optional<QString> soundDeviceFailure_;
  std::unique_ptr<MainPage> page_;
};
