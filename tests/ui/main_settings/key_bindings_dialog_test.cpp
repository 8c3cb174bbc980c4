#include "main_settings/key_bindings_dialog.h"

#include <QScrollArea>
#include <QTest>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "run_data/operation_event.h"
#include "ui/main_settings/main_settings_fixture.h"

namespace {

class KeyBindingsDialogTest : public MainSettingsTest {
 protected:
  // Opens the dialog as the options card does.
  KeyBindingsDialog& open() {
    button(QStringLiteral("customizeFunctionKeys")).click();
    KeyBindingsDialog* dialog = nullptr;
    for (KeyBindingsDialog* opened : column().findChildren<KeyBindingsDialog*>()) {
      if (opened->isVisible()) dialog = opened;
    }
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    return *dialog;
  }

  static QComboBox& keyOf(QDialog& dialog, const QString& actionId) {
    return *dialog.findChild<QComboBox*>(QStringLiteral("keyBinding-") + actionId);
  }

  QStringList storedKeys() {
    QStringList keys;
    for (const OperationAction& action : kOperationActions) {
      keys.append(settings().keyBinding(action.settingsId).get());
    }
    return keys;
  }

  static void pressButton(KeyBindingsDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
  }
};

ContestAnswer runAnswer(const char* call) {
  return ContestAnswer{QString::fromLatin1(call),
                       QStringLiteral("123"),
                       {QString::fromLatin1(call)},
                       TrainingMode::run};
}

}  // namespace

TEST_F(KeyBindingsDialogTest, WithNothingStoredEachActionShowsItsDefaultKey) {
  KeyBindingsDialog& dialog = open();
  EXPECT_EQ(dialog.windowTitle(), "Function keys");
  QStringList labels;
  QStringList shown;
  for (const OperationAction& action : kOperationActions) {
    QComboBox& keys = keyOf(dialog, action.settingsId.toString());
    labels.append(keys.accessibleName());
    shown.append(keys.currentText());
    EXPECT_EQ(keys.count(), 8);
  }
  EXPECT_EQ(labels, (QStringList{"CQ", "EXCH", "TU", "<my>", "<his>", "B4", "AGN", "NIL"}));
  EXPECT_EQ(shown, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("dialogHeading"))->text(), "Function keys");
  auto* list = dialog.findChild<QScrollArea*>();
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->viewport()->height(), list->widget()->sizeHint().height())
      << "all eight keys show without scrolling";
}

TEST_F(KeyBindingsDialogTest, ASwapIsRefusedHalfWayNamingTheKeyAndSavedOnceBothKeysChanged) {
  KeyBindingsDialog& dialog = open();
  const QPointer<KeyBindingsDialog> alive(&dialog);
  auto* clash = dialog.findChild<QLabel*>(QStringLiteral("keyBindingsClash"));
  ASSERT_NE(clash, nullptr);
  EXPECT_FALSE(clash->isVisible());
  choose(keyOf(dialog, "cq"), QStringLiteral("F5"));
  pressButton(dialog, "keyBindingsSave");
  EXPECT_TRUE(clash->isVisible());
  EXPECT_EQ(clash->text(),
            "F5 is chosen for both CQ and <his>. Each command needs a different function key.");
  EXPECT_TRUE(messagesOver(&dialog).isEmpty()) << "no snack bar over the buttons";
  const QPushButton* save = dialog.findChild<QPushButton*>(QStringLiteral("keyBindingsSave"));
  EXPECT_FALSE(clash->geometry().intersects(save->geometry())) << "the buttons stay clear";
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open with its choices";
  EXPECT_EQ(keyOf(dialog, "cq").currentText(), "F5");
  EXPECT_FALSE(settings().store().contains(QStringLiteral("setting_key_binding_cq")));
  EXPECT_EQ(keyBindingsSaved_, 0);

  choose(keyOf(dialog, "his-call"), QStringLiteral("F1"));
  EXPECT_FALSE(clash->isVisible()) << "a new choice clears the message";
  pressButton(dialog, "keyBindingsSave");
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
  EXPECT_EQ(storedKeys(), (QStringList{"F5", "F2", "F3", "F4", "F1", "F6", "F7", "F8"}));
  EXPECT_EQ(keyBindingsSaved_, 1) << "the function-key pad is told to show the new keys";
}

TEST_F(KeyBindingsDialogTest, EnterSavesAndRestoreDefaultsPutsBackF1ToF8) {
  settings().keyBinding(u"tu").set(QStringLiteral("F8"));
  settings().keyBinding(u"no-copy").set(QStringLiteral("F3"));
  KeyBindingsDialog& dialog = open();
  const QPointer<KeyBindingsDialog> alive(&dialog);
  choose(keyOf(dialog, "cq"), QStringLiteral("F4"));
  choose(keyOf(dialog, "my-call"), QStringLiteral("F1"));
  QComboBox& focused = keyOf(dialog, "my-call");
  focused.setFocus();
  QTest::keyClick(&focused, Qt::Key_Return);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "Enter saves and closes";
  EXPECT_EQ(storedKeys(), (QStringList{"F4", "F2", "F8", "F1", "F5", "F6", "F7", "F3"}));

  KeyBindingsDialog& again = open();
  pressButton(again, "keyBindingsDefaults");
  QStringList shown;
  for (const OperationAction& action : kOperationActions) {
    shown.append(keyOf(again, action.settingsId.toString()).currentText());
  }
  EXPECT_EQ(shown, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
  EXPECT_EQ(settings().keyBinding(u"tu").get(), "F8") << "nothing is stored before Save";
  pressButton(again, "keyBindingsSave");
  EXPECT_EQ(storedKeys(), (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
}

TEST_F(KeyBindingsDialogTest, CancelLeavesTheStoredBindings) {
  settings().keyBinding(u"tu").set(QStringLiteral("F8"));
  settings().keyBinding(u"no-copy").set(QStringLiteral("F3"));
  KeyBindingsDialog& dialog = open();
  EXPECT_EQ(keyOf(dialog, "tu").currentText(), "F8") << "it starts from the stored keys";
  choose(keyOf(dialog, "tu"), QStringLiteral("F1"));
  choose(keyOf(dialog, "cq"), QStringLiteral("F3"));
  pressButton(dialog, "keyBindingsCancel");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(storedKeys(), (QStringList{"F1", "F2", "F8", "F4", "F5", "F6", "F7", "F3"}));
  EXPECT_EQ(keyBindingsSaved_, 0);
}

TEST_F(KeyBindingsDialogTest, ASavedBindingSendsFromTheNextRunOn) {
  // The function key the operator's message `key` sends goes out as a clip of his.
  const auto sends = [this](Qt::Key key) -> std::optional<QByteArray> {
    const std::size_t before = clips(true).size();
    press(key);
    advance(Milliseconds(300));
    if (clips(true).size() == before) return std::nullopt;
    return clips(true).back().clip.pcm;
  };
  replay({runAnswer("K1ABC")});
  start();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  ASSERT_NO_FATAL_FAILURE(untilQuiet());

  KeyBindingsDialog dialog(settings(), &column());
  choose(keyOf(dialog, "cq"), QStringLiteral("F5"));
  choose(keyOf(dialog, "his-call"), QStringLiteral("F1"));
  dialog.findChild<QPushButton*>(QStringLiteral("keyBindingsSave"))->click();
  ASSERT_EQ(settings().keyBinding(u"cq").get(), "F5");

  type(QString());
  EXPECT_FALSE(sends(Qt::Key_F5)) << "the running run keeps F5 for his call, empty here";
  const std::optional<QByteArray> cq = sends(Qt::Key_F1);
  ASSERT_TRUE(cq) << "and F1 for CQ";
  manager().stopContest();
  station().settle();

  replay({runAnswer("K1ABC")});
  start();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  ASSERT_NO_FATAL_FAILURE(untilQuiet());
  type(QString());
  EXPECT_FALSE(sends(Qt::Key_F1)) << "the next run sends his call, empty here, on F1";
  EXPECT_EQ(sends(Qt::Key_F5), cq) << "and CQ on F5";
}
