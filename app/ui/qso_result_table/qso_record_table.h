#pragma once

#include <memory>

#include "common/subscription.h"
#include "qso_result_table/qso_result.h"
#include "widgets/rounded_box.h"

class ContestManager;
class QStyledItemDelegate;
struct VerifiedLosses;
class QTableView;
class QsoRecordListCubit;
class QsoRecordTableModel;

// The contacts of the current run, framed: a header of five columns and one
// row per contact, 20 pixels high in a table of up to 480 (larger in a taller
// one), always scrolled to the newest.
class QsoRecordTable : public RoundedBox {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kRowGap = 4;

  explicit QsoRecordTable(ContestManager& manager, QWidget* parent = nullptr);
  ~QsoRecordTable() override;

  // Shows `results` in place of the rows shown so far, the newest in view.
  void showResults(QList<QsoResult> results);

  const QsoRecordTableModel& model() const { return *model_; }
  QTableView& view() const { return *view_; }
  // What the log checker takes from the contacts shown, and why.
  const VerifiedLosses& verifiedLosses() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<QsoRecordListCubit> cubit_;
  QsoRecordTableModel* model_;
  QTableView* view_;
  QStyledItemDelegate* delegate_ = nullptr;
  int fontSize_ = 0;
  Subscription rows_;
};
