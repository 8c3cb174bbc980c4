#include "copying_statistics/copying_statistics_dialog.h"

#include <qcoro/qcorotask.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/fire_and_forget.h"
#include "common/error_text.h"
#include "copying_statistics/character_heat_map.h"
#include "db/app_database.h"
#include "theme/app_theme.h"
#include "widgets/dialog_parts.h"

namespace {

constexpr int kContentWidth = 400;

QCoro::Task<> readInto(QPointer<CopyingStatisticsDialog> dialog,
                       QCoro::Task<QList<QsoTableData>> rows) {
  std::optional<QString> failure;
  try {
    const QList<QsoTableData> qsos = co_await std::move(rows);
    if (dialog) dialog->showStatistics(CopyingStatistics::fromQsos(qsos));
    co_return;
  } catch (const std::exception& error) {
    failure = errorText(error);
  }
  if (dialog) dialog->showFailure(*failure);
}

QString percent(qint64 part, qint64 whole) {
  return QString::number(whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / whole, 'f', 1);
}

QString totalsText(const CopyingStatistics& statistics) {
  const qint64 heard = statistics.heardTotal();
  const qint64 wrong = statistics.wrongTotal();
  return QStringLiteral("%1 contacts · %2 characters heard · %3 copied wrong (%4%)")
      .arg(statistics.contactCount())
      .arg(heard)
      .arg(wrong)
      .arg(percent(wrong, heard));
}

QListWidget* confusionList(const QList<Confusion>& confusions, QWidget* parent) {
  const Theme& theme = appTheme();
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("topConfusions"));
  list->setAccessibleName(QStringLiteral("Most frequent confusions"));
  list->setFont(theme.text.bodyMedium);
  list->setFixedWidth(kContentWidth);
  list->setStyleSheet(QStringLiteral("QListWidget:focus { border: 2px solid %1; }")
                          .arg(theme.colors.primary.name()));
  for (const Confusion& confusion : confusions) {
    auto* item = new QListWidgetItem(QStringLiteral("%1 → %2   %3×")
                                         .arg(confusion.heard)
                                         .arg(confusion.typed)
                                         .arg(confusion.count),
                                     list);
    item->setData(Qt::AccessibleTextRole, QStringLiteral("%1 copied as %2, %3 times")
                                              .arg(confusion.heard)
                                              .arg(confusion.typed)
                                              .arg(confusion.count));
  }
  if (confusions.isEmpty()) {
    new QListWidgetItem(QStringLiteral("No character was taken for another."), list);
  }
  list->setCurrentRow(0);
  list->setFixedHeight(list->sizeHintForRow(0) * std::max<int>(3, list->count()) + 8);
  return list;
}

}  // namespace

CopyingStatisticsDialog::CopyingStatisticsDialog(AppDatabase& database, QWidget* parent)
    : QDialog(parent), content_(new QVBoxLayout), status_(new QLabel(this)) {
  setObjectName(QStringLiteral("copyingStatisticsDialog"));
  setModal(true);
  const Theme& theme = appTheme();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogHeading(*this, QStringLiteral("Copying statistics")));
  status_->setObjectName(QStringLiteral("copyingStatus"));
  status_->setFont(theme.text.bodyMedium);
  status_->setFixedWidth(kContentWidth);
  status_->setWordWrap(true);
  status_->setText(QStringLiteral("Reading the stored contacts…"));
  layout->addWidget(status_);
  layout->addLayout(content_);

  auto* actions = new QDialogButtonBox(this);
  close_ = actions->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close_->setObjectName(QStringLiteral("copyingClose"));
  connect(actions, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(actions);

  fireAndForget(readInto(this, database.selectAllQsos()));
}

void CopyingStatisticsDialog::showStatistics(CopyingStatistics statistics) {
  statistics_ = std::move(statistics);
  if (statistics_->isEmpty()) {
    status_->setText(
        QStringLiteral("No contacts stored yet. Work a run and its copying shows here."));
    fitToContent();
    return;
  }
  const Theme& theme = appTheme();
  status_->setText(totalsText(*statistics_));
  heatMap_ = new CharacterHeatMap(*statistics_, this);
  auto* legend = new QLabel(
      QStringLiteral("The redder a character, the more often it was copied wrong (full red at "
                     "%1% or more). Hover or move to one for its counts.")
          .arg(CharacterHeatMap::kFullScaleRate * 100),
      this);
  legend->setObjectName(QStringLiteral("heatMapLegend"));
  legend->setFont(theme.text.bodySmall);
  legend->setWordWrap(true);
  legend->setFixedWidth(kContentWidth);
  auto* confusionsTitle =
      new QLabel(QStringLiteral("Most frequent confusions (heard → typed)"), this);
  confusionsTitle->setFont(theme.text.titleSmall);
  confusions_ = confusionList(statistics_->topConfusions(kListedConfusions), this);
  content_->addWidget(heatMap_);
  content_->addWidget(legend);
  content_->addSpacing(8);
  content_->addWidget(confusionsTitle);
  content_->addWidget(confusions_);
  // Widgets added to a shown dialog show only from the event loop; the grid
  // must be shown now to take the focus.
  for (QWidget* added :
       {static_cast<QWidget*>(heatMap_), static_cast<QWidget*>(legend),
        static_cast<QWidget*>(confusionsTitle), static_cast<QWidget*>(confusions_)}) {
    added->show();
  }
  fitToContent();
  // The grid comes first in the Tab chain, then the list, then Close.
  setTabOrder(heatMap_, confusions_);
  setTabOrder(confusions_, close_);
  heatMap_->setFocus();
}

void CopyingStatisticsDialog::showFailure(const QString& error) {
  status_->setText(QStringLiteral("The stored contacts could not be read: ") + error);
  fitToContent();
}

// Grown from the one line shown while reading: sized to what it shows now and
// centred again over the window.
void CopyingStatisticsDialog::fitToContent() {
  adjustSize();
  if (parentWidget() != nullptr) {
    move(parentWidget()->window()->frameGeometry().center() - rect().center());
  }
}
