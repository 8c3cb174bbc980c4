#include "main_settings/station_settings.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "common/state_holder.h"
#include "contest_type/contest_definition.h"
#include "contest_type/station_exchange.h"
#include "dxcc/dxcc_manager.h"
#include "main_settings/contest_setting_cubit.h"
#include "main_settings/settings_widgets.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/outlined_text_field.h"

namespace {

constexpr int kCallsignLength = 15;
constexpr int kExchangeLength = 8;

FilteredLineEdit::Filters filtersFor(int maxLength, const QString& allowed) {
  static const auto upperCase = std::make_shared<UpperCaseTextFormatter>();
  return {upperCase, std::make_shared<LengthLimitFilter>(maxLength),
          std::make_shared<AllowedCharactersFilter>(QRegularExpression(allowed))};
}

}  // namespace

// The station callsign as typed, stored with every edit.
class StationCallsignCubit : public StateHolder<QString> {
 public:
  explicit StationCallsignCubit(AppSettings settings)
      : StateHolder<QString>(settings.stationCallsign().get()), settings_(settings) {}

  void onCallSignChange(const QString& text) {
    settings_.stationCallsign().set(text);
    emit(text);
  }

  void followStoredCallsign() { emit(settings_.stationCallsign().get()); }

 private:
  AppSettings settings_;
};

StationSettings::StationSettings(AppSettings settings, DxccManager& dxccManager,
                                 ContestSettingCubit& contest, std::function<void()> onInputsRemade,
                                 QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      dxccManager_(dxccManager),
      contest_(contest),
      onInputsRemade_(std::move(onInputsRemade)),
      callsign_(std::make_unique<StationCallsignCubit>(settings)) {
  auto* callsignField = new OutlinedTextField(QStringLiteral("Callsign"), this);
  callsignField_ = callsignField;
  callsignEdit_ = &callsignField->edit();
  callsignEdit_->setObjectName(QStringLiteral("stationCallsign"));
  callsignEdit_->setFilters(filtersFor(kCallsignLength, QStringLiteral("[A-Za-z0-9/]")));
  callsignEdit_->setPlaceholderText(QStringLiteral("e.g. DL1ABC"));
  callsignHint_ = fieldHint(QStringLiteral("Your callsign: needed before the first run"), this);
  callsignHint_->setObjectName(QStringLiteral("stationCallsignHint"));

  auto* callsignColumn = new QVBoxLayout;
  callsignColumn->setSpacing(4);
  callsignColumn->addWidget(callsignField);
  callsignColumn->addWidget(callsignHint_);
  exchangeInputs_ = new QVBoxLayout;
  exchangeInputs_->setSpacing(12);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addLayout(callsignColumn);
  layout->addLayout(exchangeInputs_);

  showCallsign(callsign_->state());
  remakeExchangeInputs();
  connect(callsignEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { callsign_->onCallSignChange(text); });
  callsignChanged_ = callsign_->listen([this](const QString& callsign) {
    showCallsign(callsign);
    remakeExchangeInputs();
  });
  contestChanged_ = contest_.listen([this](const ContestDefinition*) { remakeExchangeInputs(); });
}

StationSettings::~StationSettings() = default;

void StationSettings::setLocked(bool locked) {
  locked_ = locked;
  callsignField_->setEnabled(!locked);
  for (const QPointer<QWidget>& input : inputs_) {
    if (input) input->setEnabled(!locked);
  }
}

void StationSettings::followStoredCallsign() {
  callsign_->followStoredCallsign();
}

FilteredLineEdit* StationSettings::exchangeEdit(const QString& fieldId) const {
  return findChild<FilteredLineEdit*>(QStringLiteral("stationExchange-") + fieldId);
}

void StationSettings::showCallsign(const QString& callsign) {
  if (callsignEdit_->text() != callsign) callsignEdit_->setText(callsign);
  callsignHint_->setVisible(callsign.trimmed().isEmpty());
}

void StationSettings::remakeExchangeInputs() {
  const ContestDefinition& definition = *contest_.state();
  const QString callsign = callsign_->state();
  const MyExchangePlan plan = definition.myExchangePlan(dxccManager_, callsign);
  QStringList ids;
  for (const StationExchangeField& field : plan.fields) {
    ids.append(definition.id() + u'-' + field.id + u'-' + callsign);
  }
  if (ids == inputIds_) return;

  for (const QPointer<QWidget>& input : inputs_) delete input.data();
  inputs_.clear();
  inputIds_ = ids;
  for (const StationExchangeField& field : plan.fields) {
    QWidget* input = makeExchangeInput(definition.id(), field, callsign);
    exchangeInputs_->addWidget(input);
    inputs_.append(input);
  }
  if (onInputsRemade_) onInputsRemade_();
}

QWidget* StationSettings::makeExchangeInput(const QString& contestId,
                                            const StationExchangeField& field,
                                            const QString& callsign) {
  auto* input = new QWidget(this);
  auto* text = new OutlinedTextField(field.label, input);
  FilteredLineEdit& edit = text->edit();
  edit.setObjectName(QStringLiteral("stationExchange-") + field.id);
  edit.setFilters(filtersFor(
      kExchangeLength, field.numeric ? QStringLiteral("[0-9]") : QStringLiteral("[A-Za-z0-9]")));
  if (field.numeric) edit.setInputMethodHints(Qt::ImhDigitsOnly);
  const StationExchangeConfig config = settings_.stationExchange(contestId).get();
  edit.setText(resolveExchangeValue(field, config, callsign, dxccManager_).value_or(QString()));

  QString hintText;
  if (field.hint) {
    hintText = *field.hint;
  } else if (!config.value(field.id)) {
    hintText = QStringLiteral("Default from callsign");
  }
  QLabel* hint = fieldHint(hintText, input);
  hint->setObjectName(QStringLiteral("stationExchangeHint-") + field.id);
  hint->setVisible(!hintText.isEmpty());
  if (!hintText.isEmpty()) edit.setAccessibleDescription(hintText);

  connect(&edit, &QLineEdit::textEdited, input,
          [settings = settings_, contestId, fieldId = field.id](const QString& value) mutable {
            settings.setStationExchangeValue(contestId, fieldId, value);
          });
  input->setEnabled(!locked_);

  auto* layout = new QVBoxLayout(input);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(text);
  layout->addWidget(hint);
  return input;
}
