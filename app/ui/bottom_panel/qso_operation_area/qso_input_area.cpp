#include "bottom_panel/qso_operation_area/qso_input_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "bottom_panel/qso_operation_area/contest_type_cubit.h"
#include "bottom_panel/qso_operation_area/qso_operation_area_cubit.h"
#include "callsign/callsign_plausibility.h"
#include "contest_run/session/contest_input_handler.h"
#include "theme/app_theme.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/outlined_text_field.h"

namespace {

const QString kCallsignCharacters = QStringLiteral("[A-Za-z0-9/]");
// A "?" after part of a call asks the callers it fits to call again.
const QString kCallFieldCharacters = QStringLiteral("[A-Za-z0-9/?]");

std::shared_ptr<const TextInputFilter> allowOnly(const QString& pattern) {
  return std::make_shared<AllowedCharactersFilter>(QRegularExpression(pattern));
}

constexpr int kWideShare = 5;
constexpr int kNarrowShare = 2;

}  // namespace

QsoInputArea::QsoInputArea(QsoOperationAreaCubit& cubit, ContestTypeCubit& contestType,
                           QWidget* parent)
    : RoundedBox(appTheme().colors.primaryContainer, 4, parent),
      cubit_(cubit),
      contestType_(contestType),
      inputControlMap_{
          {InputControl::rstFilled, [this] { fillRst(); }},
          {InputControl::clear, [this] { clearInput(); }},
          {InputControl::switchCallsignAndExchange, [this] { switchCallsignAndExchange(); }},
          {InputControl::callRefused, [this] { showCallRefusal(); }},
      } {
  setObjectName(QStringLiteral("qsoInputArea"));
  auto* call = new OutlinedTextField(QStringLiteral("Call"), this);
  auto* rst = new OutlinedTextField(QStringLiteral("RST"), this);
  auto* exchange = new OutlinedTextField(QStringLiteral("Exchange"), this);
  call_ = &call->edit();
  rst_ = &rst->edit();
  exchange_ = &exchange->edit();
  call_->setObjectName(QStringLiteral("callField"));
  rst_->setObjectName(QStringLiteral("rstField"));
  exchange_->setObjectName(QStringLiteral("exchangeField"));

  // The length limit comes before the character filter: a full field refuses
  // even a character the filter would drop.
  call_->setFilters({std::make_shared<UpperCaseTextFormatter>(),
                     std::make_shared<LengthLimitFilter>(kMaxCallsignLength),
                     allowOnly(kCallFieldCharacters)});
  rst_->setReadOnly(true);
  rst_->setFocusPolicy(Qt::NoFocus);
  setExchangePattern(contestType.state());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 12);
  layout->setSpacing(8);
  // RST only ever holds "59": Call and Exchange share what it leaves.
  layout->addWidget(call, kWideShare);
  layout->addWidget(rst, kNarrowShare);
  layout->addWidget(exchange, kWideShare);
  // In the margin under Call, outside the layout: the fields never move.
  callNote_ = new QLabel(this);
  callNote_->setObjectName(QStringLiteral("callNote"));
  QFont noteFont = callNote_->font();
  noteFont.setPixelSize(kNoteHeight - 1);
  callNote_->setFont(noteFont);
  callNote_->setStyleSheet(QStringLiteral("color: %1").arg(appTheme().colors.error.name()));
  callField_ = call;

  connect(call_, &QLineEdit::textEdited, this, [this](const QString& text) {
    callNote_->clear();
    cubit_.onCallInput(text);
  });
  connect(exchange_, &QLineEdit::textEdited, this,
          [this](const QString& text) { cubit_.onExchangeInput(text); });
  exchangePattern_ = contestType.listen(
      [this](const std::optional<QString>& pattern) { setExchangePattern(pattern); });
  cubit_.attachInputControl([this](InputControl command) {
    if (const auto action = inputControlMap_.constFind(command);
        action != inputControlMap_.cend()) {
      (*action)();
    }
  });
}

QsoInputArea::~QsoInputArea() {
  cubit_.dispose();
  contestType_.dispose();
}

void QsoInputArea::setExchangePattern(const std::optional<QString>& pattern) {
  exchange_->setFilters({std::make_shared<UpperCaseTextFormatter>(),
                         allowOnly(pattern.value_or(kCallsignCharacters))});
}

void QsoInputArea::fillRst() {
  rst_->setText(QStringLiteral("59"));
  exchange_->setFocus();
}

void QsoInputArea::clearInput() {
  callNote_->clear();
  call_->clear();
  rst_->clear();
  exchange_->clear();
  call_->setFocus();
}

void QsoInputArea::switchCallsignAndExchange() {
  if (call_->hasFocus()) {
    fillRst();
  } else if (exchange_->hasFocus()) {
    call_->setFocus();
  }
}

void QsoInputArea::showCallRefusal() {
  callNote_->setText(QStringLiteral("Not logged: ") + callsignRefusal(call_->text()).value_or(""));
  placeCallNote();
  call_->setFocus();
}

void QsoInputArea::resizeEvent(QResizeEvent* event) {
  RoundedBox::resizeEvent(event);
  placeCallNote();
}

void QsoInputArea::placeCallNote() {
  const QRect field = callField_->geometry();
  callNote_->setGeometry(field.left() + 4, field.bottom() + 1, field.width() - 4, kNoteHeight);
}
