#include "bottom_panel/qso_operation_area/function_keys_pad.h"

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "main_page/key_tips.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

using FunctionKeysPadTest = MainPageTest;

QList<QStringList> buttonLabels(const FunctionKeysPad& pad) {
  QList<QStringList> rows;
  for (const QList<QPushButton*>& row : pad.rows()) {
    QStringList labels;
    for (const QPushButton* button : row) labels.append(button->text());
    rows.append(labels);
  }
  return rows;
}

}  // namespace

TEST_F(FunctionKeysPadTest, TwoRowsOfFourInTheOrderOfTheKeys) {
  FunctionKeysPad& pad = page().operationArea().pad();
  EXPECT_EQ(buttonLabels(pad), (QList<QStringList>{{"F1 CQ", "F2 EXCH", "F3 TU", "F4 <my>"},
                                                   {"F5 <his>", "F6 B4", "F7 AGN", "F8 NIL"}}));
  EXPECT_EQ(pad.rows()[0][0]->toolTip(), "Send F1 CQ");

  settings().keyBinding(u"cq").set(QStringLiteral("F5"));
  settings().keyBinding(u"his-call").set(QStringLiteral("F1"));
  build();
  EXPECT_EQ(buttonLabels(page().operationArea().pad()),
            (QList<QStringList>{{"F1 <his>", "F2 EXCH", "F3 TU", "F4 <my>"},
                                {"F5 CQ", "F6 B4", "F7 AGN", "F8 NIL"}}));

  // A rebind listed by key, not by action: F3 and F4 swapped.
  settings().keyBinding(u"tu").set(QStringLiteral("F4"));
  settings().keyBinding(u"my-call").set(QStringLiteral("F3"));
  build();
  EXPECT_EQ(buttonLabels(page().operationArea().pad())[0],
            (QStringList{"F1 <his>", "F2 EXCH", "F3 <my>", "F4 TU"}));
}

TEST_F(FunctionKeysPadTest, ReloadedBindingsShowOnTheShownPadAndItsButtonsSend) {
  settings().keyBinding(u"cq").set(QStringLiteral("F8"));
  settings().keyBinding(u"no-copy").set(QStringLiteral("F1"));
  page().operationArea().reloadFunctionKeys();
  const FunctionKeysPad& pad = page().operationArea().pad();
  EXPECT_EQ(buttonLabels(pad), (QList<QStringList>{{"F1 NIL", "F2 EXCH", "F3 TU", "F4 <my>"},
                                                   {"F5 <his>", "F6 B4", "F7 AGN", "F8 CQ"}}));
  EXPECT_TRUE(pad.isVisible());

  start();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  const std::size_t before = clips(true).size();
  QTest::mouseClick(pad.rows()[1][3], Qt::LeftButton);
  station().settleUntil([&] { return clips(true).size() > before; });
  EXPECT_EQ(clips(true).size(), before + 1) << "the reloaded CQ button sends";
}

TEST_F(FunctionKeysPadTest, AButtonSendsOnlyDuringARunAndLeavesTheCursorInCall) {
  QPushButton* cq = page().operationArea().pad().rows()[0][0];
  call().setFocus();
  QTest::mouseClick(cq, Qt::LeftButton);
  station().settle();
  EXPECT_TRUE(clips().empty()) << "nothing is sent between runs";
  EXPECT_TRUE(call().hasFocus());

  start();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  call().setFocus();
  QTest::keyClicks(&call(), QStringLiteral("k1"));
  const std::size_t before = clips(true).size();
  QTest::mouseClick(cq, Qt::LeftButton);
  station().settleUntil([&] { return clips(true).size() > before; });
  EXPECT_EQ(clips(true).size(), before + 1) << "CQ goes out as if F1 were pressed";
  EXPECT_TRUE(call().hasFocus()) << "the click leaves the focus in Call";
  EXPECT_EQ(call().cursorPosition(), 2);
}

TEST_F(FunctionKeysPadTest, TheInformationButtonOpensTheKeyboardReferenceUntilClosed) {
  EXPECT_EQ(page().keyTips(), nullptr);
  QTest::mouseClick(&page().operationArea().pad().informationButton(), Qt::LeftButton);
  ASSERT_NE(page().keyTips(), nullptr);
  EXPECT_TRUE(page().keyTips()->isVisible());
  EXPECT_EQ(page().keyTips()->geometry(), page().rect()) << "it covers the whole page";

  auto* close = page().keyTips()->findChild<QPushButton*>(QStringLiteral("keyTipsClose"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(page().keyTips(), nullptr);
}
