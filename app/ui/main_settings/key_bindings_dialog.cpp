#include "main_settings/key_bindings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "main_settings/settings_widgets.h"
#include "run_data/operation_event.h"
#include "widgets/button_styles.h"
#include "widgets/dialog_parts.h"
#include "widgets/toast.h"

namespace {

constexpr int kContentWidth = 360;
constexpr int kFunctionKeyCount = 8;

}  // namespace

KeyBindingsDialog::KeyBindingsDialog(AppSettings settings, Scheduler& scheduler, QWidget* parent)
    : QDialog(parent), settings_(settings), scheduler_(scheduler) {
  setObjectName(QStringLiteral("keyBindingsDialog"));
  QLabel* heading = dialogHeading(*this, QStringLiteral("Function keys"));

  auto* content = new QWidget;
  content->setFixedWidth(kContentWidth);
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(12);
  for (const OperationAction& action : kOperationActions) {
    const int index = static_cast<int>(bindings_.size());
    auto* field = new CaptionedComboBox(action.label.toString(), content);
    QComboBox& keys = field->comboBox();
    keys.setObjectName(QStringLiteral("keyBinding-") + action.settingsId.toString());
    for (int key = 1; key <= kFunctionKeyCount; ++key) keys.addItem(QStringLiteral("F%1").arg(key));
    QString stored = settings_.keyBinding(action.settingsId).get();
    if (keys.findText(stored) < 0) stored = action.defaultKey.toString();
    bindings_.append(stored);
    keys.setCurrentText(stored);
    connect(&keys, &QComboBox::currentTextChanged, this,
            [this, index](const QString& key) { bindings_[index] = key; });
    list->addWidget(field);
  }

  QScrollArea* scroll = dialogScrollArea(content, this);
  scroll->setMinimumWidth(kContentWidth + 24);

  QPushButton* cancel = textButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("keyBindingsCancel"));
  QPushButton* saveButton = textButton(QStringLiteral("Save"), this);
  saveButton->setObjectName(QStringLiteral("keyBindingsSave"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(scroll, 1);
  layout->addLayout(dialogActions({}, {cancel, saveButton}));
}

void KeyBindingsDialog::save() {
  if (QSet<QString>(bindings_.begin(), bindings_.end()).size() < bindings_.size()) {
    showSnackBar(this, QStringLiteral("Each command needs a different function key."),
                 Milliseconds(4000), scheduler_);
    return;
  }
  for (qsizetype index = 0; index < bindings_.size(); ++index) {
    settings_.keyBinding(kOperationActions[index].settingsId).set(bindings_[index]);
  }
  accept();
}
