#include "main_settings/practice_seed_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "main_settings/settings_widgets.h"
#include "widgets/button_styles.h"
#include "widgets/dialog_parts.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/outlined_text_field.h"

namespace {

constexpr int kDialogWidth = 400;

QString seedText(const std::optional<qint64>& seed) {
  return seed ? QString::number(*seed) : QString();
}

// The trimmed text as a number; none when it is empty or not one.
std::optional<qint64> seedOf(const QString& text) {
  bool ok = false;
  const qint64 seed = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(seed) : std::nullopt;
}

// A digits-only seed field with its line of explanation, added to `layout`.
FilteredLineEdit* addSeedField(QVBoxLayout* layout, const QString& caption, const QString& hint,
                               const QString& objectName, QWidget* parent) {
  auto* field = new OutlinedTextField(caption, parent);
  FilteredLineEdit& edit = field->edit();
  edit.setObjectName(objectName);
  edit.setFilters({std::make_shared<AllowedCharactersFilter>(QRegularExpression("[0-9]"))});
  edit.setInputMethodHints(Qt::ImhDigitsOnly);
  edit.setAccessibleDescription(hint);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  column->addWidget(field);
  column->addWidget(fieldHint(hint, parent));
  layout->addLayout(column);
  return &edit;
}

}  // namespace

PracticeSeedDialog::PracticeSeedDialog(AppSettings settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("practiceSeedDialog"));
  QLabel* heading = dialogHeading(*this, QStringLiteral("Practice seed"));
  setFixedWidth(kDialogWidth);

  auto* content = new QWidget;
  auto* fields = new QVBoxLayout(content);
  fields->setSpacing(12);
  question_ = addSeedField(fields, QStringLiteral("Question seed"),
                           QStringLiteral("Callsigns, exchanges, pile-up, phonic"),
                           QStringLiteral("questionSeed"), content);
  lockQuestion_ = new SettingSwitch(QStringLiteral("Lock question seed"),
                                    QStringLiteral("Reuse this seed for every session"), content);
  lockQuestion_->setObjectName(QStringLiteral("lockQuestionSeed"));
  fields->addWidget(lockQuestion_);
  audio_ = addSeedField(fields, QStringLiteral("Audio seed"),
                        QStringLiteral("Noise bed, in-signal noise, QSB phase"),
                        QStringLiteral("audioSeed"), content);
  lockAudio_ =
      new SettingSwitch(QStringLiteral("Lock audio seed"),
                        QStringLiteral("Reuse this audio environment every session"), content);
  lockAudio_->setObjectName(QStringLiteral("lockAudioSeed"));
  fields->addWidget(lockAudio_);
  fields->addStretch(1);

  question_->setText(seedText(settings_.questionSeed().get()));
  audio_->setText(seedText(settings_.audioSeed().get()));
  lockQuestion_->setChecked(settings_.lockQuestionSeed().get());
  lockAudio_->setChecked(settings_.lockAudioSeed().get());

  QScrollArea* scroll = dialogScrollArea(content, this);

  QPushButton* copy = textButton(QStringLiteral("Copy question seed"), this);
  copy->setObjectName(QStringLiteral("copyQuestionSeed"));
  QPushButton* cancel = textButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("practiceSeedCancel"));
  QPushButton* saveButton = textButton(QStringLiteral("Save"), this);
  saveButton->setObjectName(QStringLiteral("practiceSeedSave"));
  connect(copy, &QPushButton::clicked, this, [this] { copyQuestionSeed(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(scroll, 1);
  layout->addLayout(dialogActions({copy}, {cancel, saveButton}));
}

void PracticeSeedDialog::copyQuestionSeed() {
  const QString seed = question_->text().trimmed();
  if (!seed.isEmpty()) QGuiApplication::clipboard()->setText(seed);
}

void PracticeSeedDialog::save() {
  const std::optional<qint64> question = seedOf(question_->text());
  const std::optional<qint64> audio = seedOf(audio_->text());
  settings_.lockQuestionSeed().set(lockQuestion_->isChecked());
  settings_.lockAudioSeed().set(lockAudio_->isChecked());
  settings_.questionSeed().set(question);
  settings_.pendingQuestionSeed().set(question);
  settings_.audioSeed().set(audio);
  settings_.pendingAudioSeed().set(audio);
  accept();
}
