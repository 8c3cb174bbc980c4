#include <QInputMethodEvent>

#include "ui/main_page/main_page_fixture.h"

namespace {

using QsoInputAreaTest = MainPageTest;

// Types `text` into `field` key by key, as the keyboard would.
void typeInto(FilteredLineEdit& field, const QString& text) {
  field.setFocus();
  QTest::keyClicks(&field, text);
}

}  // namespace

TEST_F(QsoInputAreaTest, CallIsUpperCasedFilteredAndCutAtFifteenCharacters) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"dl1abc", "DL1ABC"},
      {"dl1 abc;", "DL1ABC"},
      {"dl/w1aw/p", "DL/W1AW/P"},
      {"k5?", "K5?"},
      {"?", "?"},
      {"abcdefghijklmnop", "ABCDEFGHIJKLMNO"},
      {"abcdefghijklmno ", "ABCDEFGHIJKLMNO"},
  };
  for (const auto& typed : cases) {
    call().clear();
    typeInto(call(), QString::fromLatin1(typed.typed));
    EXPECT_EQ(call().text(), typed.shown) << typed.typed;
    EXPECT_EQ(this->typed().callsign, typed.shown) << "the input state follows every edit";
  }

  // A sixteenth character typed inside a full callsign is refused too.
  call().setCursorPosition(3);
  QTest::keyClicks(&call(), QStringLiteral("x"));
  EXPECT_EQ(call().text(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(call().cursorPosition(), 3);
}

TEST_F(QsoInputAreaTest, ACompositionShowsAsTypedAndIsUpperCasedWhenCommitted) {
  call().setFocus();
  QTest::keyClicks(&call(), QStringLiteral("dl"));
  QInputMethodEvent composing(QStringLiteral("1ab"), {});
  QCoreApplication::sendEvent(&call(), &composing);
  EXPECT_EQ(call().text(), "DL") << "the composition is not part of the text yet";
  EXPECT_EQ(call().displayText(), "DL") << "nor filtered while it lasts";

  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("1ab c"));
  QCoreApplication::sendEvent(&call(), &committed);
  EXPECT_EQ(call().text(), "DL1ABC");
  EXPECT_EQ(typed().callsign, "DL1ABC");
}

TEST_F(QsoInputAreaTest, ExchangeFollowsTheContestOfTheRunThatStartedLast) {
  typeInto(exchange(), QStringLiteral("5a/b?"));
  EXPECT_EQ(exchange().text(), "5A/B") << "before any run: letters, digits and the slash";

  start();
  // Every announcement of the start, the contest type among them, has arrived.
  station().settleUntil([] { return false; });
  exchange().clear();
  typeInto(exchange(), QStringLiteral("1ab2"));
  EXPECT_EQ(exchange().text(), "12") << "CQ WPX takes digits only";
  EXPECT_EQ(typed().exchange, "12");
}

TEST_F(QsoInputAreaTest, InputControlCodesFillClearAndMoveTheFocus) {
  rst().setText(QStringLiteral("59"));
  typeInto(call(), QStringLiteral("k1abc"));
  typeInto(exchange(), QStringLiteral("001"));
  input().clear();
  station().settle();
  EXPECT_EQ(typed(), TypedFields{}) << "what the run is given empties with the fields";
  EXPECT_EQ(call().text(), "");
  EXPECT_EQ(rst().text(), "");
  EXPECT_EQ(exchange().text(), "");
  EXPECT_TRUE(call().hasFocus()) << "10002 leaves the focus in Call";

  input().onSwitchCallsignAndExchange();
  station().settle();
  EXPECT_EQ(rst().text(), "59") << "10003 from Call fills RST";
  EXPECT_TRUE(exchange().hasFocus());

  rst().clear();
  input().onSwitchCallsignAndExchange();
  station().settle();
  EXPECT_TRUE(call().hasFocus()) << "10003 from Exchange goes back to Call";
  EXPECT_EQ(rst().text(), "") << "and leaves RST alone";

  page().setFocus();
  input().onSwitchCallsignAndExchange();
  station().settle();
  EXPECT_FALSE(call().hasFocus() || exchange().hasFocus()) << "10003 elsewhere does nothing";
  EXPECT_EQ(rst().text(), "");

  input().onRstFilled();
  station().settle();
  EXPECT_EQ(rst().text(), "59") << "10001 fills RST";
  EXPECT_TRUE(exchange().hasFocus()) << "and moves to Exchange";
}

TEST_F(QsoInputAreaTest, ARefusedCallIsExplainedUnderCallUntilItIsEdited) {
  auto* note = page().findChild<QLabel*>(QStringLiteral("callNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "");
  typeInto(call(), QStringLiteral("j"));
  input().refuseCall();
  station().settle();
  EXPECT_EQ(note->text(), "Not logged: too short for a call");
  EXPECT_TRUE(call().hasFocus());

  typeInto(call(), QStringLiteral("h1"));
  EXPECT_EQ(note->text(), "") << "an edit of the call clears it";
  input().refuseCall();
  station().settle();
  EXPECT_FALSE(note->text().isEmpty());
  input().clear();
  station().settle();
  EXPECT_EQ(note->text(), "") << "so do empty fields for the next contact";
}
