#include "qso_result_table/qso_record_table.h"

#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "qso_result_table/qso_record_list_cubit.h"
#include "qso_result_table/qso_record_table_model.h"
#include "theme/app_theme.h"
#include "theme/monospace_font.h"

namespace {

constexpr int kCellPadding = 6;

QFont rowFont() {
  QFont font = monospaceFont(14);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
  return font;
}

// Draws a row's cells 20 pixels high at the top of their 24-pixel band, so
// that rows stand apart by a gap, each on one line, cut with an ellipsis.
class QsoRowDelegate : public QStyledItemDelegate {
 public:
  explicit QsoRowDelegate(QObject* parent) : QStyledItemDelegate(parent), font_(rowFont()) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect cell(option.rect.left(), option.rect.top(), option.rect.width(),
                     QsoRecordTable::kRowHeight);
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

  QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                 const QModelIndex& /*index*/) const override {
    return {0, QsoRecordTable::kRowHeight + QsoRecordTable::kRowGap};
  }

 private:
  QFont font_;
};

}  // namespace

QsoRecordTable::QsoRecordTable(AppDatabase& database, ContestManager& manager, QWidget* parent)
    : RoundedBox(std::nullopt, 4, parent),
      cubit_(std::make_unique<QsoRecordListCubit>(database, manager)),
      model_(new QsoRecordTableModel(this)),
      view_(new QTableView(this)) {
  setObjectName(QStringLiteral("qsoRecordTable"));
  const Theme& theme = appTheme();
  setBorder(theme.colors.secondary, 1);

  view_->setObjectName(QStringLiteral("qsoRecordList"));
  view_->setModel(model_);
  view_->setItemDelegate(new QsoRowDelegate(view_));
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
  header->setSectionResizeMode(QHeaderView::Stretch);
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

void QsoRecordTable::showResults(QList<QsoResult> results) {
  model_->setResults(std::move(results));
  // Once the new rows are laid out, the newest is shown at the bottom.
  QMetaObject::invokeMethod(
      view_, [view = view_] { view->scrollToBottom(); }, Qt::QueuedConnection);
}
