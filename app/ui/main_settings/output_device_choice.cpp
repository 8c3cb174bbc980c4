#include "main_settings/output_device_choice.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "audio/sound_output.h"
#include "main_settings/settings_widgets.h"
#include "widgets/sound_device_text.h"
#include "widgets/toast.h"

OutputDeviceChoice::OutputDeviceChoice(AppSettings settings, SoundOutput& output, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      output_(output),
      field_(new CaptionedComboBox(QStringLiteral("Output device"), this)) {
  QComboBox& box = field_->comboBox();
  box.setObjectName(QStringLiteral("outputDevice"));
  // Device names can be long; the field keeps the column's width.
  box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box.setMinimumContentsLength(10);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  refresh();
  field_->setBeforePopup([this] { refresh(); });
  connect(&box, &QComboBox::activated, this, [this](int index) { choose(index); });
}

void OutputDeviceChoice::refresh() {
  QComboBox& box = field_->comboBox();
  const QSignalBlocker blocker(&box);
  const QString stored = settings_.audioDevice().get();
  const QStringList present = output_.deviceNames();
  box.clear();
  box.addItem(SoundOutput::kSystemDefault, QString());
  for (const QString& name : present) box.addItem(name, name);
  if (!stored.isEmpty() && !present.contains(stored)) {
    box.addItem(stored + QStringLiteral(" (not connected)"), stored);
  }
  box.setCurrentIndex(box.findData(stored));
}

void OutputDeviceChoice::choose(int index) {
  const QString name = field_->comboBox().itemData(index).toString();
  if (name == settings_.audioDevice().get()) return;
  settings_.audioDevice().set(name);
  if (const std::optional<QString> failure = output_.choose(name)) {
    showToast(this, noSoundDeviceToast(*failure));
  }
}
