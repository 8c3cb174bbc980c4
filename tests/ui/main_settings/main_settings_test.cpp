#include "main_settings/main_settings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSlider>

#include "main_settings/practice_seed_dialog.h"
#include "ui/main_settings/main_settings_fixture.h"

namespace {

class MainSettingsColumnTest : public MainSettingsTest {
 protected:
  // The station's exchange inputs, as "caption|hint|text" in plan order.
  QStringList exchangeInputs() {
    QStringList inputs;
    for (FilteredLineEdit* input : column().findChildren<FilteredLineEdit*>()) {
      const QString name = input->objectName();
      if (!name.startsWith(QStringLiteral("stationExchange-"))) continue;
      const QString fieldId = name.mid(name.indexOf(u'-') + 1);
      auto* hint = column().findChild<QLabel*>(QStringLiteral("stationExchangeHint-") + fieldId);
      inputs.append(input->accessibleName() + u'|' + (hint->isHidden() ? QString() : hint->text()) +
                    u'|' + input->text());
    }
    return inputs;
  }

  QString storedExchange(const QString& contestId, const QString& fieldId) {
    return settings().stationExchange(contestId).get().value(fieldId).value_or(QString());
  }
};

}  // namespace

TEST_F(MainSettingsColumnTest, TheExchangeInputsFollowTheContestAndTheCallsign) {
  FilteredLineEdit& callsign = edit(QStringLiteral("stationCallsign"));
  EXPECT_EQ(callsign.text(), "DL1ABC");
  EXPECT_TRUE(exchangeInputs().isEmpty()) << "CQ WPX sends a serial number";
  EXPECT_EQ(edit(QStringLiteral("contestExchange")).text(), "59 #");

  choose(combo(QStringLiteral("contestName")), QStringLiteral("ARRL DX"));
  EXPECT_EQ(settings().contestId().get(), "ARRL-DX");
  EXPECT_EQ(exchangeInputs(), QStringList{"Power|Transmitter output in watts|"});

  retype(callsign, QStringLiteral("k1abc"));
  EXPECT_EQ(callsign.text(), "K1ABC");
  EXPECT_EQ(settings().stationCallsign().get(), "K1ABC");
  EXPECT_EQ(exchangeInputs(), QStringList{"State/Province|Two-letter state or province code|"});

  retype(callsign, QStringLiteral("DL1ABC"));
  EXPECT_EQ(exchangeInputs(), QStringList{"Power|Transmitter output in watts|"});

  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ WW"));
  EXPECT_EQ(exchangeInputs(), QStringList{"CQ Zone|Default from callsign|14"});
  retype(edit(QStringLiteral("stationExchange-cqZone")), QStringLiteral("15"));
  EXPECT_EQ(storedExchange(QStringLiteral("CQ-WW-SSB"), QStringLiteral("cqZone")), "15");
  EXPECT_EQ(exchangeInputs(), QStringList{"CQ Zone|Default from callsign|15"})
      << "the hint is decided when the input is made";
  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ WPX"));
  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ WW"));
  EXPECT_EQ(exchangeInputs(), QStringList{"CQ Zone||15"}) << "made afresh over a stored zone";
}

TEST_F(MainSettingsColumnTest, Cq160RussianDxAndAllAsianAskForTheirOwnExchanges) {
  FilteredLineEdit& callsign = edit(QStringLiteral("stationCallsign"));
  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ 160"));
  EXPECT_EQ(exchangeInputs(), QStringList{"Prefix|Default from callsign|DL"});
  retype(callsign, QStringLiteral("W1AW"));
  EXPECT_EQ(exchangeInputs(), QStringList{"State/Province|Two-letter state or province code|"});

  choose(combo(QStringLiteral("contestName")), QStringLiteral("Russian DX"));
  EXPECT_TRUE(exchangeInputs().isEmpty()) << "outside Russia the serial number is sent";
  retype(callsign, QStringLiteral("RA9WXX"));
  EXPECT_EQ(exchangeInputs(), QStringList{"Oblast|Default from callsign|BA"});
  retype(edit(QStringLiteral("stationExchange-oblast")), QStringLiteral("ob"));
  EXPECT_EQ(storedExchange(QStringLiteral("RDXC"), QStringLiteral("oblast")), "OB");

  choose(combo(QStringLiteral("contestName")), QStringLiteral("All Asian"));
  EXPECT_EQ(exchangeInputs(), QStringList{"Age|Your age, or 00 if you would rather not say|"});
  retype(edit(QStringLiteral("stationExchange-age")), QStringLiteral("4x5"));
  EXPECT_EQ(storedExchange(QStringLiteral("AA-SSB"), QStringLiteral("age")), "45");
}

TEST_F(MainSettingsColumnTest, ANumericExchangeInputTakesEightDigitsAndNoLetters) {
  choose(combo(QStringLiteral("contestName")), QStringLiteral("ARRL DX"));
  FilteredLineEdit& power = edit(QStringLiteral("stationExchange-power"));
  power.setFocus();
  QTest::keyClicks(&power, QStringLiteral("1a2b34567890"));
  EXPECT_EQ(power.text(), "12345678");
  EXPECT_EQ(storedExchange(QStringLiteral("ARRL-DX"), QStringLiteral("power")), "12345678");

  retype(edit(QStringLiteral("stationCallsign")), QStringLiteral("ve3abc/p-234567890"));
  EXPECT_EQ(settings().stationCallsign().get(), "VE3ABC/P2345678") << "15 characters";
  retype(edit(QStringLiteral("stationCallsign")), QStringLiteral("ve3abc"));
  FilteredLineEdit& state = edit(QStringLiteral("stationExchange-stateProvince"));
  state.setFocus();
  QTest::keyClicks(&state, QStringLiteral("o-n"));
  EXPECT_EQ(state.text(), "ON");
}

TEST_F(MainSettingsColumnTest, WithoutAStoredCallsignTheFieldExplainsWhatItNeeds) {
  settings().stationCallsign().set(QString());
  build();
  FilteredLineEdit& callsign = edit(QStringLiteral("stationCallsign"));
  QLabel& hint = child<QLabel>(QStringLiteral("stationCallsignHint"));
  EXPECT_FALSE(callsign.placeholderText().isEmpty());
  EXPECT_TRUE(hint.isVisible());
  callsign.setFocus();
  QTest::keyClicks(&callsign, QStringLiteral("dl1"));
  EXPECT_FALSE(hint.isVisible());
  EXPECT_EQ(settings().stationCallsign().get(), "DL1");
}

TEST_F(MainSettingsColumnTest, TheDurationIsCappedAt120AndAnEmptiedFieldShowsItsValueOnLeaving) {
  FilteredLineEdit& duration = edit(QStringLiteral("duration"));
  EXPECT_EQ(duration.accessibleName(), "Practice duration in minutes");
  EXPECT_EQ(duration.text(), "10");

  retype(duration, QStringLiteral("150"));
  EXPECT_EQ(duration.text(), "120");
  EXPECT_EQ(duration.cursorPosition(), 3);
  EXPECT_EQ(settings().contestDuration().get(), 120);
  EXPECT_EQ(messagesOver(column().window()), QStringList{"Max duration is 120 minutes"});
  advance(Milliseconds(2000));
  EXPECT_TRUE(messagesOver(column().window()).isEmpty());

  duration.selectAll();
  QTest::keyClick(&duration, Qt::Key_Backspace);
  EXPECT_EQ(settings().contestDuration().get(), 0);
  EXPECT_EQ(duration.text(), "");
  outside().setFocus();
  EXPECT_EQ(duration.text(), "0");

  retype(duration, QStringLiteral("4x5"));
  EXPECT_EQ(duration.text(), "45");
  EXPECT_EQ(settings().contestDuration().get(), 45);
}

TEST_F(MainSettingsColumnTest, TheDropDownsAndTheSliderStoreTheOptions) {
  QComboBox& mode = combo(QStringLiteral("trainingMode"));
  EXPECT_EQ(mode.accessibleName(), "Training mode");
  choose(mode, QStringLiteral("Pile-up"));
  EXPECT_EQ(settings().trainingMode().get(), TrainingMode::pileup);
  choose(combo(QStringLiteral("difficulty")), QStringLiteral("Advanced"));
  EXPECT_EQ(settings().difficulty().get(), TrainingDifficulty::advanced);
  choose(combo(QStringLiteral("phonicType")), QStringLiteral("Mixed"));
  EXPECT_EQ(settings().phonicType().get(), PhonicType::mixed);

  QSlider& volume = child<QSlider>(QStringLiteral("volumeSlider"));
  EXPECT_EQ(volume.accessibleName(), "Incoming station audio volume");
  volume.setFocus();
  QTest::keyClick(&volume, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(settings().audioVolume().get(), 1.1);
  EXPECT_EQ(child<QLabel>(QStringLiteral("volumeLabel")).text(), "Incoming audio 110%");
  EXPECT_EQ(volume.accessibleDescription(), "110 percent");
  QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(&volume);
  ASSERT_NE(announced, nullptr);
  EXPECT_EQ(announced->text(QAccessible::Name), "Incoming station audio volume");
  EXPECT_EQ(announced->text(QAccessible::Value), "110 percent");
  for (int step = 0; step < 12; ++step) QTest::keyClick(&volume, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(settings().audioVolume().get(), 0.2);
}

TEST_F(MainSettingsColumnTest, TheOutputDeviceListsTheSystemsDevicesAndPlaysOnTheOneChosen) {
  soundDevice_.present = {QStringLiteral("Speakers"), QStringLiteral("USB Headset")};
  ASSERT_EQ(soundOutput_.open(), std::nullopt);
  QComboBox& device = combo(QStringLiteral("outputDevice"));
  EXPECT_EQ(device.accessibleName(), "Output device");
  const auto entries = [&device] {
    QStringList texts;
    for (int index = 0; index < device.count(); ++index) texts.append(device.itemText(index));
    return texts;
  };
  device.showPopup();
  EXPECT_EQ(entries(), (QStringList{"System default", "Speakers", "USB Headset"}))
      << "listed afresh when the list opens";
  device.hidePopup();
  EXPECT_EQ(device.currentText(), "System default");

  choose(device, QStringLiteral("USB Headset"));
  EXPECT_EQ(settings().audioDevice().get(), "USB Headset");
  EXPECT_EQ(soundDevice_.openName(), "USB Headset") << "reopened on the chosen device";

  // The headset is unplugged before the next start: the choice is kept.
  soundDevice_.present = {QStringLiteral("Speakers")};
  build();
  QComboBox& rebuilt = combo(QStringLiteral("outputDevice"));
  EXPECT_EQ(rebuilt.currentText(), "USB Headset (not connected)");
  choose(rebuilt, QStringLiteral("System default"));
  EXPECT_EQ(settings().audioDevice().get(), "");
  EXPECT_EQ(soundOutput_.playingDevice(), SoundOutput::kSystemDefault);
}

TEST_F(MainSettingsColumnTest, AWheelTurnedToScrollTheColumnChangesNothingItPassesOver) {
  soundDevice_.present = {QStringLiteral("Speakers"), QStringLiteral("USB Headset")};
  build();
  const auto turnWheelOver = [](QWidget& control) {
    const QPointF centre = QRectF(control.rect()).center();
    QWheelEvent wheel(centre, control.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &wheel);
  };
  QComboBox& device = combo(QStringLiteral("outputDevice"));
  QSlider& volume = child<QSlider>(QStringLiteral("volumeSlider"));
  outside().setFocus();
  turnWheelOver(device);
  turnWheelOver(volume);
  turnWheelOver(combo(QStringLiteral("difficulty")));
  EXPECT_EQ(device.currentText(), "System default");
  EXPECT_EQ(settings().audioDevice().get(), "");
  EXPECT_DOUBLE_EQ(settings().audioVolume().get(), 1.0);
  EXPECT_EQ(settings().difficulty().get(), TrainingDifficulty::standard);
  EXPECT_TRUE(outside().hasFocus());

  volume.setFocus();
  turnWheelOver(volume);
  EXPECT_NE(settings().audioVolume().get(), 1.0) << "a focused control takes the wheel";
}

TEST_F(MainSettingsColumnTest, SavingEmptySeedsRemovesTheSeedsAndThePendingSeeds) {
  settings().questionSeed().set(7);
  settings().audioSeed().set(9);
  settings().pendingQuestionSeed().set(std::nullopt);
  settings().pendingAudioSeed().set(3);
  build();
  QPushButton& seedButton = button(QStringLiteral("practiceSeed"));
  EXPECT_EQ(seedButton.text(), "Practice seed: q7 / a9");
  seedButton.click();
  auto* dialog = column().findChild<PracticeSeedDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Practice seed");
  auto& question = *dialog->findChild<FilteredLineEdit*>(QStringLiteral("questionSeed"));
  auto& audio = *dialog->findChild<FilteredLineEdit*>(QStringLiteral("audioSeed"));
  EXPECT_EQ(question.text(), "7");
  EXPECT_EQ(audio.text(), "9");
  retype(question, QString());
  retype(audio, QString());
  dialog->findChild<QCheckBox*>(QStringLiteral("lockAudioSeed"))->click();
  dialog->findChild<QPushButton*>(QStringLiteral("practiceSeedSave"))->click();

  EXPECT_FALSE(dialog->isVisible());
  for (const char* key : {"setting_question_seed", "setting_audio_seed",
                          "setting_pending_question_seed", "setting_pending_audio_seed"}) {
    EXPECT_FALSE(settings().store().contains(QString::fromLatin1(key))) << key;
  }
  EXPECT_TRUE(settings().lockAudioSeed().get());
  EXPECT_FALSE(settings().lockQuestionSeed().get());
  EXPECT_EQ(seedButton.text(), "Practice seed");
}

TEST_F(MainSettingsColumnTest, DuringARunTheColumnIsLockedButForTheHistoriesAndDiagnostics) {
  column().focusStationCallsign();
  ASSERT_TRUE(edit(QStringLiteral("stationCallsign")).hasFocus());
  start();
  ASSERT_TRUE(manager().isContestRunning());
  station().settle();

  for (const char* name : {"contestName", "stationCallsign", "contestExchange", "trainingMode",
                           "duration", "difficulty", "phonicType", "volumeSlider", "outputDevice",
                           "recordAudio", "customizeFunctionKeys", "practiceSeed"}) {
    EXPECT_FALSE(child(QString::fromLatin1(name)).isEnabled()) << name;
  }
  for (const char* name : {"copyingStatistics", "reviewPastSessions", "verboseLogging",
                           "copyDiagnostics", "exportLogs"}) {
    EXPECT_TRUE(child(QString::fromLatin1(name)).isEnabled()) << name;
  }
  EXPECT_FALSE(column().isAncestorOf(QApplication::focusWidget())) << "the focus left the column";
  for (QWidget* widget : column().findChildren<QWidget*>()) {
    EXPECT_EQ(widget->focusPolicy() & Qt::TabFocus, 0) << widget->objectName().toStdString();
  }
  outside().setFocus();
  for (int tab = 0; tab < 5; ++tab) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : column().window(), Qt::Key_Tab);
    EXPECT_FALSE(column().isAncestorOf(QApplication::focusWidget()));
  }
  button(QStringLiteral("reviewPastSessions")).click();
  EXPECT_EQ(historyOpened_, 1);
  button(QStringLiteral("copyingStatistics")).click();
  EXPECT_EQ(copyingStatisticsOpened_, 1);

  manager().stopContest();
  station().settle();
  EXPECT_TRUE(edit(QStringLiteral("stationCallsign")).isEnabled());
  outside().setFocus();
  QTest::keyClick(&outside(), Qt::Key_Tab);
  EXPECT_TRUE(column().isAncestorOf(QApplication::focusWidget())) << "Tab reaches it again";
}

TEST_F(MainSettingsColumnTest, TheColumnFollowsSettingsWrittenElsewhere) {
  settings().contestId().set(QStringLiteral("ARRL-DX"));
  settings().trainingMode().set(TrainingMode::searchAndPounce);
  settings().difficulty().set(TrainingDifficulty::beginner);
  EXPECT_EQ(combo(QStringLiteral("contestName")).currentText(), "CQ WPX");
  column().followStoredSettings();
  EXPECT_EQ(combo(QStringLiteral("contestName")).currentText(), "ARRL DX");
  EXPECT_EQ(edit(QStringLiteral("contestExchange")).text(),
            "59 State/Province (W/VE) / 59 Power (DX)");
  EXPECT_EQ(combo(QStringLiteral("trainingMode")).currentText(), "S&P");
  EXPECT_EQ(combo(QStringLiteral("difficulty")).currentText(), "Beginner");
  EXPECT_NE(column().findChild<FilteredLineEdit*>(QStringLiteral("stationExchange-power")),
            nullptr);
}

TEST_F(MainSettingsColumnTest, EachFocusRequestPutsTheCursorInItsInput) {
  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ WW"));
  column().focusStationCallsign();
  EXPECT_TRUE(edit(QStringLiteral("stationCallsign")).hasFocus());
  column().focusDuration();
  EXPECT_TRUE(edit(QStringLiteral("duration")).hasFocus());
  column().focusStationExchange(QStringLiteral("cqZone"));
  EXPECT_TRUE(edit(QStringLiteral("stationExchange-cqZone")).hasFocus());
}

TEST_F(MainSettingsColumnTest,
       TheDiagnosticsCardSwitchesVerboseLoggingAndExportsWithTheSaveDialog) {
  QCheckBox& verbose = child<QCheckBox>(QStringLiteral("verboseLogging"));
  EXPECT_FALSE(verbose.isChecked());
  verbose.click();
  EXPECT_TRUE(settings().verboseLogging().get());
  verbose.click();
  EXPECT_FALSE(settings().verboseLogging().get());

  button(QStringLiteral("exportLogs")).click();
  station().settle();
  EXPECT_FALSE(saveDialog_.suggested.isEmpty()) << "the archive's place was asked for";
}

TEST_F(MainSettingsColumnTest, TheRecordAudioSwitchStoresItsChoiceFromTheKeyboard) {
  QCheckBox& record = child<QCheckBox>(QStringLiteral("recordAudio"));
  EXPECT_EQ(record.accessibleName(), "Record audio");
  EXPECT_FALSE(record.isChecked());
  record.setFocus();
  QTest::keyClick(&record, Qt::Key_Space);
  EXPECT_TRUE(settings().recordAudio().get());
  QTest::keyClick(&record, Qt::Key_Space);
  EXPECT_FALSE(settings().recordAudio().get());
}

TEST_F(MainSettingsColumnTest,
       TabGoesThroughTheControlsAsTheyAreLaidOutAlsoAfterTheInputsAreRemade) {
  const auto tabStops = [this] {
    combo(QStringLiteral("contestName")).setFocus();
    QStringList names;
    for (QWidget* focused = QApplication::focusWidget();
         focused != nullptr && column().isAncestorOf(focused) && names.size() < 30;
         focused = QApplication::focusWidget()) {
      names.append(focused->objectName());
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
  };
  const QStringList options = {
      "trainingMode",    "duration",          "difficulty",         "phonicType",
      "volumeSlider",    "outputDevice",      "recordAudio",        "customizeFunctionKeys",
      "practiceSeed",    "copyingStatistics", "reviewPastSessions", "verboseLogging",
      "copyDiagnostics", "exportLogs"};
  EXPECT_EQ(tabStops(), QStringList({"contestName", "stationCallsign"}) + options);

  choose(combo(QStringLiteral("contestName")), QStringLiteral("CQ WW"));
  station().settle();
  EXPECT_EQ(tabStops(),
            QStringList({"contestName", "stationCallsign", "stationExchange-cqZone"}) + options);
}

TEST_F(MainSettingsColumnTest, EachDifficultyAndPhoneticAlphabetSaysWhatItMeans) {
  for (const char* name : {"difficulty", "phonicType"}) {
    QComboBox& box = combo(QString::fromLatin1(name));
    QSet<QString> explanations;
    for (int index = 0; index < box.count(); ++index) {
      explanations.insert(box.itemData(index, Qt::ToolTipRole).toString());
    }
    EXPECT_EQ(explanations.size(), box.count()) << name << ": one of its own for each";
    EXPECT_FALSE(explanations.contains(QString())) << name;
    choose(box, box.itemText(box.count() - 1));
    EXPECT_EQ(box.toolTip(), box.itemData(box.count() - 1, Qt::ToolTipRole).toString()) << name;
  }
}
