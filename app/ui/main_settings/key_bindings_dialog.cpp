#include "main_settings/key_bindings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "main_settings/settings_widgets.h"
#include "run_data/operation_event.h"
#include "theme/app_theme.h"
#include "widgets/button_styles.h"
#include "widgets/dialog_parts.h"

namespace {

constexpr int kContentWidth = 360;
constexpr int kFunctionKeyCount = 8;

}  // namespace

KeyBindingsDialog::KeyBindingsDialog(AppSettings settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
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
    connect(&keys, &QComboBox::currentTextChanged, this, [this, index](const QString& key) {
      bindings_[index] = key;
      showClash(false);
    });
    keys_.append(&keys);
    list->addWidget(field);
  }

  QScrollArea* scroll = dialogScrollArea(content, this);
  scroll->setMinimumWidth(kContentWidth + 24);

  // Said in the dialog, above its buttons, so that it covers none of them.
  clash_ = new QLabel(this);
  clash_->setObjectName(QStringLiteral("keyBindingsClash"));
  clash_->setWordWrap(true);
  clash_->setFont(appTheme().text.bodyMedium);
  QPalette palette = clash_->palette();
  palette.setColor(QPalette::WindowText, appTheme().colors.error);
  clash_->setPalette(palette);
  clash_->setVisible(false);

  QPushButton* defaults = textButton(QStringLiteral("Restore defaults"), this);
  defaults->setObjectName(QStringLiteral("keyBindingsDefaults"));
  defaults->setToolTip(QStringLiteral("F1 CQ, F2 EXCH, F3 TU … F8 NIL; saved with Save"));
  QPushButton* cancel = textButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("keyBindingsCancel"));
  QPushButton* saveButton = textButton(QStringLiteral("Save"), this);
  saveButton->setObjectName(QStringLiteral("keyBindingsSave"));
  // Enter saves, from any of the drop-downs; Escape cancels.
  for (QPushButton* button : {defaults, cancel}) button->setAutoDefault(false);
  saveButton->setDefault(true);
  connect(defaults, &QPushButton::clicked, this, [this] { restoreDefaults(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(scroll, 1);
  layout->addWidget(clash_);
  layout->addLayout(dialogActions({defaults}, {cancel, saveButton}));
}

void KeyBindingsDialog::restoreDefaults() {
  for (qsizetype index = 0; index < keys_.size(); ++index) {
    keys_[index]->setCurrentText(kOperationActions[index].defaultKey.toString());
  }
}

std::optional<QString> KeyBindingsDialog::clashMessage() const {
  for (qsizetype first = 0; first < bindings_.size(); ++first) {
    for (qsizetype second = first + 1; second < bindings_.size(); ++second) {
      if (bindings_[first] != bindings_[second]) continue;
      return QStringLiteral(
                 "%1 is chosen for both %2 and %3. Each command needs a different "
                 "function key.")
          .arg(bindings_[first], kOperationActions[first].label.toString(),
               kOperationActions[second].label.toString());
    }
  }
  return std::nullopt;
}

void KeyBindingsDialog::showClash(bool shown) {
  const std::optional<QString> message = shown ? clashMessage() : std::nullopt;
  clash_->setText(message.value_or(QString()));
  clash_->setVisible(message.has_value());
}

void KeyBindingsDialog::save() {
  if (clashMessage()) {
    showClash(true);
    return;
  }
  for (qsizetype index = 0; index < bindings_.size(); ++index) {
    settings_.keyBinding(kOperationActions[index].settingsId).set(bindings_[index]);
  }
  accept();
}
