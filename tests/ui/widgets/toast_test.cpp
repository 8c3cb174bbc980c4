#include "widgets/toast.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "common/virtual_scheduler.h"

namespace {

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() {
    window_.resize(1000, 700);
    window_.show();
  }

  void advance(Milliseconds time) {
    scheduler_.advance(time);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The label's text without the invisible break opportunities.
  static QString textOf(QWidget* message, const char* name) {
    auto* label = message->findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text().remove(QChar(0x200B)) : QStringLiteral("<none>");
  }

  VirtualScheduler scheduler_;
  QWidget window_;
};

}  // namespace

TEST_F(ToastTest, ToastsStackInTheTopRightCornerAndLeaveOnTime) {
  QWidget inner(&window_);
  QPointer<QWidget> first = showToast(&inner,
                                      {ToastKind::warning, "History database",
                                       "Callsign lookups are unavailable.", Milliseconds(10'000)},
                                      scheduler_);
  QPointer<QWidget> second = showToast(
      &inner, {ToastKind::success, "Diagnostics copied", "", Milliseconds(2000)}, scheduler_);

  ASSERT_EQ(first->parentWidget(), &window_) << "shown over the whole window";
  EXPECT_EQ(first->property("kind").toString(), "warning");
  EXPECT_EQ(textOf(first, "toastTitle"), "History database");
  EXPECT_EQ(textOf(first, "toastDescription"), "Callsign lookups are unavailable.");
  EXPECT_EQ(textOf(second, "toastDescription"), "<none>");
  EXPECT_EQ(first->geometry().right(), window_.width() - 17);
  EXPECT_GT(second->y(), first->geometry().bottom()) << "the newer one below";

  advance(Milliseconds(2000));
  EXPECT_TRUE(second.isNull());
  ASSERT_FALSE(first.isNull());
  advance(Milliseconds(8000));
  EXPECT_TRUE(first.isNull());
}

TEST_F(ToastTest, AToastUntilDismissedOutlivesItsDisplayTimeAndGoesWithItsButton) {
  QPointer<QWidget> toast = showToast(&window_,
                                      {ToastKind::error, "No sound device", "no driver",
                                       Milliseconds(2000), /*untilDismissed=*/true},
                                      scheduler_);
  advance(Milliseconds(3'600'000));
  ASSERT_FALSE(toast.isNull()) << "it waits for the operator";
  auto* dismiss = toast->findChild<QPushButton*>(QStringLiteral("toastDismiss"));
  ASSERT_NE(dismiss, nullptr);
  dismiss->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(toast.isNull());

  QPointer<QWidget> timed = showToast(&window_, {ToastKind::success, "Copied", ""}, scheduler_);
  EXPECT_EQ(timed->findChild<QPushButton*>(QStringLiteral("toastDismiss")), nullptr);
}

TEST_F(ToastTest, ALongFileNameWrapsInsideTheToast) {
  const QString text = QStringLiteral(
      "The history database could not be read and was kept as "
      "voxtrail_database.sqlite.corrupt-20261215-141108-616; a new history was started.");
  QWidget* toast = showToast(
      &window_, {ToastKind::warning, "History database", text, Milliseconds(10'000)}, scheduler_);
  auto* description = toast->findChild<QLabel*>(QStringLiteral("toastDescription"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(textOf(toast, "toastDescription"), text);
  EXPECT_LE(description->minimumSizeHint().width(), description->contentsRect().width());
  EXPECT_GE(description->height(), description->heightForWidth(description->width()));
}

TEST_F(ToastTest, ASnackBarSitsAtTheBottomAndReplacesTheLastOne) {
  QPointer<QWidget> first = showSnackBar(&window_, "first", Milliseconds(4000), scheduler_);
  QPointer<QWidget> second = showSnackBar(&window_, "Each command needs a different function key.",
                                          Milliseconds(4000), scheduler_);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(textOf(second, "snackBarText"), "Each command needs a different function key.");
  EXPECT_EQ(second->geometry().bottom(), window_.height() - 17);

  window_.resize(1200, 800);
  EXPECT_EQ(second->geometry().bottom(), 800 - 17) << "follows the window";
  advance(Milliseconds(4000));
  EXPECT_TRUE(second.isNull());
}
