#include "contest_run/key_event_handler.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <variant>

#include "common/await_task.h"
#include "common/virtual_scheduler.h"
#include "contest_run/keyboard_hook.h"
#include "settings/app_settings.h"
#include "settings_store/settings_store.h"

namespace {

KeyEvent down(int key) {
  return {KeyEvent::Kind::down, key};
}
KeyEvent up(int key) {
  return {KeyEvent::Kind::up, key};
}
KeyEvent repeat(int key) {
  return {KeyEvent::Kind::repeat, key};
}

// The window lost the focus to another program.
struct KeyboardLost {};
using Step = std::variant<KeyEvent, KeyboardLost>;

// What a sequence of steps publishes, in order: operation events by label
// (or "submit", "cancel", "both"), input-area events as "switch" or "wipe".
QStringList publishedBy(const QList<Step>& steps) {
  KeyEventHandler handler(defaultFunctionKeysMap());
  QStringList published;
  const Subscription operations =
      handler.operationEventStream().subscribe([&](OperationEvent event) {
        switch (event) {
          case OperationEvent::submit:
            published.append("submit");
            break;
          case OperationEvent::cancel:
            published.append("cancel");
            break;
          case OperationEvent::hisCallAndMyExchange:
            published.append("both");
            break;
          default:
            published.append(operationEventLabel(event));
        }
      });
  const Subscription inputArea =
      handler.inputAreaEventStream().subscribe([&](InputAreaEvent event) {
        published.append(event == InputAreaEvent::wipe ? "wipe" : "switch");
      });
  for (const Step& step : steps) {
    if (const auto* key = std::get_if<KeyEvent>(&step)) {
      handler.onKeyEvent(*key);
    } else {
      handler.onKeyboardLost();
    }
  }
  VirtualScheduler::deliverPostedEvents();
  return published;
}

}  // namespace

TEST(KeyEventHandler, TurnsKeysIntoEvents) {
  struct Case {
    const char* name;
    QList<Step> steps;
    QStringList published;
  };
  const Case cases[] = {
      {"held F1 sends once", {down(Qt::Key_F1), repeat(Qt::Key_F1), repeat(Qt::Key_F1)}, {"CQ"}},
      {"F1 again after release",
       {down(Qt::Key_F1), up(Qt::Key_F1), down(Qt::Key_F1)},
       {"CQ", "CQ"}},
      {"F2 while F1 is held",
       {down(Qt::Key_F1), down(Qt::Key_F2), up(Qt::Key_F2), down(Qt::Key_F2)},
       {"CQ", "EXCH"}},
      {"every function key",
       {down(Qt::Key_F3), up(Qt::Key_F3), down(Qt::Key_F4), up(Qt::Key_F4), down(Qt::Key_F5),
        up(Qt::Key_F5), down(Qt::Key_F6), up(Qt::Key_F6), down(Qt::Key_F7), up(Qt::Key_F7),
        down(Qt::Key_F8), up(Qt::Key_F8), down(Qt::Key_F9)},
       {"TU", "<my>", "<his>", "B4", "AGN", "NIL"}},
      {"Enter alone", {down(Qt::Key_Return)}, {"submit"}},
      {"Shift+Enter", {down(Qt::Key_Shift), down(Qt::Key_Return)}, {}},
      {"Escape, semicolon, space",
       {down(Qt::Key_Escape), up(Qt::Key_Escape), down(Qt::Key_Semicolon), up(Qt::Key_Semicolon),
        down(Qt::Key_Space)},
       {"cancel", "both", "switch"}},
      {"letters publish nothing", {down(Qt::Key_K), up(Qt::Key_K), down(Qt::Key_1)}, {}},
      {"Enter before the last letter is released",
       {down(Qt::Key_C), down(Qt::Key_Return), up(Qt::Key_C), up(Qt::Key_Return)},
       {"submit"}},
      {"Escape, semicolon, space while a letter is held",
       {down(Qt::Key_K), down(Qt::Key_Escape), down(Qt::Key_Semicolon), down(Qt::Key_Space)},
       {"cancel", "both", "switch"}},
      {"keypad Enter", {down(Qt::Key_Enter), up(Qt::Key_Enter)}, {"submit"}},
      {"with Control, Alt or Meta held",
       {down(Qt::Key_Control), down(Qt::Key_Return), up(Qt::Key_Return), up(Qt::Key_Control),
        down(Qt::Key_Alt), down(Qt::Key_Space), up(Qt::Key_Space), up(Qt::Key_Alt),
        down(Qt::Key_Meta), down(Qt::Key_Escape), down(Qt::Key_Semicolon), down(Qt::Key_Enter)},
       {}},
      {"Alt+W wipes, W alone or with another modifier does not",
       {down(Qt::Key_Alt), down(Qt::Key_W), up(Qt::Key_W), up(Qt::Key_Alt), down(Qt::Key_W),
        up(Qt::Key_W), down(Qt::Key_Control), down(Qt::Key_Alt), down(Qt::Key_W)},
       {"wipe"}},
      {"Enter once Shift is released",
       {down(Qt::Key_Shift), down(Qt::Key_Return), up(Qt::Key_Return), up(Qt::Key_Shift),
        down(Qt::Key_Return)},
       {"submit"}},
      {"a shifted key released under another code",
       {down(Qt::Key_Shift), down(Qt::Key_Exclam), up(Qt::Key_Shift), up(Qt::Key_1),
        down(Qt::Key_Return)},
       {"submit"}},
      {"Shift released in another window",
       {down(Qt::Key_Shift), KeyboardLost{}, down(Qt::Key_Return)},
       {"submit"}},
      {"F1 released in another window",
       {down(Qt::Key_F1), KeyboardLost{}, down(Qt::Key_F2)},
       {"CQ", "EXCH"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(publishedBy(c.steps), c.published) << c.name;
  }
}

TEST(FunctionKeysFromSettings, OnlyF1ToF8BindAndTheLaterActionWins) {
  QTemporaryDir folder;
  auto store = awaitTask(SettingsStore::open(folder.filePath("settings.json"))).store;
  AppSettings settings(*store);
  EXPECT_EQ(functionKeysFromSettings(settings), defaultFunctionKeysMap());

  settings.keyBinding(u"cq").set("F9");
  settings.keyBinding(u"exchange").set("f2");
  settings.keyBinding(u"tu").set("");
  settings.keyBinding(u"no-copy").set("F4");  // my-call also has F4
  FunctionKeys expected = defaultFunctionKeysMap();
  expected.remove(Qt::Key_F1);
  expected.remove(Qt::Key_F2);
  expected.remove(Qt::Key_F3);
  expected.remove(Qt::Key_F8);
  expected[Qt::Key_F4] = OperationEvent::nil;
  EXPECT_EQ(functionKeysFromSettings(settings), expected);

  for (const OperationAction& action : kOperationActions) {
    settings.keyBinding(action.settingsId).set("F12");
  }
  EXPECT_EQ(functionKeysFromSettings(settings), defaultFunctionKeysMap()) << "nothing bound";
}

TEST(KeyboardHook, SeesEachKeyOnceAndConsumesNothing) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  field->setFocus();
  QList<KeyEvent> seen;
  {
    KeyboardHook hook([&](const KeyEvent& event) { seen.append(event); }, [] {});
    QTest::keyClick(field, Qt::Key_K);
    QTest::keyClick(field, Qt::Key_1);
    QTest::keyPress(field, Qt::Key_F1);
    QKeyEvent autoRepeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(field, &autoRepeat);
    QTest::keyRelease(field, Qt::Key_F1);
  }
  QTest::keyClick(field, Qt::Key_A);
  EXPECT_EQ(field->text(), "k1a") << "typing reaches the field";
  QStringList kinds;
  for (const KeyEvent& event : seen) {
    kinds.append(QStringLiteral("%1:%2").arg(static_cast<int>(event.kind)).arg(event.key, 0, 16));
  }
  EXPECT_EQ(kinds,
            (QStringList{"0:4b", "1:4b", "0:31", "1:31", "0:1000030", "2:1000030", "1:1000030"}));
}

TEST(KeyboardHook, ReportsTheKeyboardLostWhenAnotherProgramTakesTheFocus) {
  const auto changeState = [](Qt::ApplicationState state) {
    QApplicationStateChangeEvent change(state);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  };
  int lost = 0;
  {
    KeyboardHook hook([](const KeyEvent&) {}, [&] { ++lost; });
    changeState(Qt::ApplicationInactive);
    changeState(Qt::ApplicationActive);
  }
  changeState(Qt::ApplicationInactive);
  EXPECT_EQ(lost, 1) << "once while the hook was installed, not on regaining the focus";
}
