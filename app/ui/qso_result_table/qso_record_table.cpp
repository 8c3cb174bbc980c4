#include "qso_result_table/qso_record_table.h"

#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "qso_result_table/qso_record_list_cubit.h"
#include "qso_result_table/qso_record_table_model.h"
#include "theme/app_theme.h"
#include "theme/monospace_font.h"

namespace {

constexpr int kCellPadding = 6;
constexpr int kBaseFontSize = 14;
constexpr int kLargestFontSize = 20;
// The table's height up to which the rows keep the base size, and the height
// each step of one pixel of font takes beyond it.
constexpr int kBaseTableHeight = 480;
constexpr int kHeightPerFontStep = 70;

QFont rowFont(int pixelSize) {
  QFont font = monospaceFont(pixelSize);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
  return font;
}

// Draws a row's cells at the top of their band, so that rows stand apart by
// a gap, each on one line, cut with an ellipsis.
class QsoRowDelegate : public QStyledItemDelegate {
 public:
  explicit QsoRowDelegate(QObject* parent)
      : QStyledItemDelegate(parent), font_(rowFont(kBaseFontSize)) {}

  void setFontSize(int pixelSize) {
    font_ = rowFont(pixelSize);
    rowHeight_ = QsoRecordTable::kRowHeight + pixelSize - kBaseFontSize;
  }
  int rowHeight() const { return rowHeight_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect cell(option.rect.left(), option.rect.top(), option.rect.width(), rowHeight_);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) painter->fillRect(cell, background.value<QColor>());
    painter->save();
    painter->setFont(font_);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    const QRect textArea = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const QString text =
        QFontMetrics(font_).elidedText(index.data().toString(), Qt::ElideRight, textArea.width());
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
  }

  // As wide as the cell's text, for the columns that keep their contents' width.
  QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const override {
    const int textWidth = QFontMetrics(font_).horizontalAdvance(index.data().toString());
    return {textWidth + 2 * kCellPadding, rowHeight_ + QsoRecordTable::kRowGap};
  }

 private:
  QFont font_;
  int rowHeight_ = QsoRecordTable::kRowHeight;
};

}  // namespace

QsoRecordTable::QsoRecordTable(ContestManager& manager, QWidget* parent)
    : RoundedBox(std::nullopt, 4, parent),
      cubit_(std::make_unique<QsoRecordListCubit>(manager)),
      model_(new QsoRecordTableModel(this)),
      view_(new QTableView(this)) {
  setObjectName(QStringLiteral("qsoRecordTable"));
  const Theme& theme = appTheme();
  setBorder(theme.colors.secondary, 1);

  view_->setObjectName(QStringLiteral("qsoRecordList"));
  view_->setModel(model_);
  delegate_ = new QsoRowDelegate(view_);
  view_->setItemDelegate(delegate_);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setShowGrid(false);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(kRowHeight + kRowGap);
  QHeaderView* header = view_->horizontalHeader();
  // What is short keeps its width; the callsigns, exchanges and corrections share the rest.
  header->setSectionResizeMode(QHeaderView::Stretch);
  for (const int narrow : {QsoRecordTableModel::utc, QsoRecordTableModel::rst,
                           QsoRecordTableModel::points, QsoRecordTableModel::newMultipliers}) {
    header->setSectionResizeMode(narrow, QHeaderView::ResizeToContents);
  }
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setTextElideMode(Qt::ElideRight);
  header->setHighlightSections(false);
  // The titles in the primary colour over a one-pixel rule.
  header->setStyleSheet(QStringLiteral("QHeaderView::section { border: none;"
                                       " border-bottom: 1px solid %1; background: %2;"
                                       " color: %3; padding-left: %4px; }")
                            .arg(theme.colors.outlineVariant.name(), theme.colors.surface.name(),
                                 theme.colors.primary.name())
                            .arg(kCellPadding));
  header->setFont(theme.text.bodyMedium);
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Base, theme.colors.surface);
  view_->setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(view_);

  rows_ = cubit_->listen([this](const QList<QsoResult>& results) { showResults(results); });
}

QsoRecordTable::~QsoRecordTable() = default;

const VerifiedLosses& QsoRecordTable::verifiedLosses() const {
  return cubit_->verifiedLosses();
}

// A tall table shows its rows larger, so that the log reads from a distance
// and still holds more rows.
void QsoRecordTable::resizeEvent(QResizeEvent* event) {
  RoundedBox::resizeEvent(event);
  const int size = std::clamp(kBaseFontSize + (height() - kBaseTableHeight) / kHeightPerFontStep,
                              kBaseFontSize, kLargestFontSize);
  if (size == fontSize_) return;
  fontSize_ = size;
  auto* delegate = static_cast<QsoRowDelegate*>(delegate_);
  delegate->setFontSize(size);
  view_->verticalHeader()->setDefaultSectionSize(delegate->rowHeight() + kRowGap);
  QFont header = appTheme().text.bodyMedium;
  header.setPixelSize(header.pixelSize() + size - kBaseFontSize);
  view_->horizontalHeader()->setFont(header);
  view_->viewport()->update();
}

void QsoRecordTable::showResults(QList<QsoResult> results) {
  model_->setResults(std::move(results));
  // The columns sized to their contents follow added rows too, not only a
  // new list (the header's slot for it is not public).
  QMetaObject::invokeMethod(view_->horizontalHeader(), "resizeSections");
  // Once the new rows are laid out, the newest is shown at the bottom.
  QMetaObject::invokeMethod(
      view_, [view = view_] { view->scrollToBottom(); }, Qt::QueuedConnection);
}
