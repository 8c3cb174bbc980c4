#include "main_settings/contest_settings.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "contest_type/contest_registry.h"
#include "main_settings/contest_setting_cubit.h"
#include "main_settings/settings_widgets.h"
#include "theme/type_scale.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/outlined_text_field.h"

ContestSettings::ContestSettings(ContestSettingCubit& cubit, QWidget* parent)
    : QWidget(parent),
      name_(new CaptionedComboBox(QStringLiteral("Name"), this)),
      exchange_(new OutlinedTextField(QStringLiteral("Exchange"), this)) {
  QComboBox& names = name_->comboBox();
  names.setObjectName(QStringLiteral("contestName"));
  for (const ContestDefinition* definition : ContestRegistry::definitions()) {
    names.addItem(definition->name(), definition->id());
  }
  exchange_->edit().setObjectName(QStringLiteral("contestExchange"));
  exchange_->edit().setReadOnly(true);
  // Only to be read: Tab passes it by.
  exchange_->edit().setFocusPolicy(Qt::NoFocus);
  exchange_->edit().setFont(monospaceFont(14));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(name_);
  layout->addWidget(exchange_);

  display(cubit);
  connect(&names, &QComboBox::activated, this, [this, &cubit](int index) {
    cubit.changeContest(name_->comboBox().itemData(index).toString());
  });
  contest_ = cubit.listen([this, &cubit](const ContestDefinition*) { display(cubit); });
}

void ContestSettings::setLocked(bool locked) {
  name_->setEnabled(!locked);
  exchange_->setEnabled(!locked);
}

void ContestSettings::display(const ContestSettingCubit& cubit) {
  const ContestDefinition& definition = *cubit.state();
  const QSignalBlocker blocker(&name_->comboBox());
  name_->comboBox().setCurrentIndex(name_->comboBox().findData(definition.id()));
  exchange_->edit().setText(definition.exchangeLabel());
}
