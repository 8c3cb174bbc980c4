#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/subscription.h"
#include "ui/main_page/main_page_services.h"

class KeyTips;
class MainPageCubit;
class QsoOperationArea;
class QsoRecordTable;
class QsoSpeedArea;
class SettingsSummary;
class TimeAndScoreArea;

// The operator's workplace: the contact table and the next run's settings on
// top; the input fields and function keys, the rate with RUN/STOP, and the
// time and score at the bottom. The keyboard reference is drawn over it all
// while it is open.
class MainPage : public QWidget {
 public:
  explicit MainPage(MainPageServices services, QWidget* parent = nullptr);
  ~MainPage() override;

  QsoRecordTable& recordTable() const { return *recordTable_; }
  SettingsSummary& settingsSummary() const { return *settingsSummary_; }
  QsoOperationArea& operationArea() const { return *operationArea_; }
  QsoSpeedArea& speedArea() const { return *speedArea_; }
  TimeAndScoreArea& timeAndScoreArea() const { return *timeAndScoreArea_; }
  // The keyboard reference while it is open.
  KeyTips* keyTips() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showKeyTips(bool visible);

  std::unique_ptr<MainPageCubit> cubit_;
  QsoRecordTable* recordTable_;
  SettingsSummary* settingsSummary_;
  QsoOperationArea* operationArea_;
  QsoSpeedArea* speedArea_;
  TimeAndScoreArea* timeAndScoreArea_;
  QPointer<KeyTips> keyTips_;
  Subscription keyTipsShown_;
};
