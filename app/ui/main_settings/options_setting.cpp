#include "main_settings/options_setting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/state_holder.h"
#include "main_settings/key_bindings_dialog.h"
#include "main_settings/output_device_choice.h"
#include "main_settings/practice_seed_dialog.h"
#include "main_settings/settings_widgets.h"
#include "main_settings/volume_slider.h"
#include "theme/app_theme.h"
#include "widgets/button_styles.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/outlined_text_field.h"
#include "widgets/toast.h"

namespace {

struct Options {
  TrainingMode mode;
  int duration;
  PhonicType phonicType;
  TrainingDifficulty difficulty;
  double volume;

  friend bool operator==(const Options& a, const Options& b) {
    return a.mode == b.mode && a.duration == b.duration && a.phonicType == b.phonicType &&
           a.difficulty == b.difficulty && a.volume == b.volume;
  }
};

Options storedOptions(const AppSettings& settings) {
  return {settings.trainingMode().get(), settings.contestDuration().get(),
          settings.phonicType().get(), settings.difficulty().get(), settings.audioVolume().get()};
}

template <typename Enum>
void fillWith(QComboBox& box, const QList<Enum>& values) {
  for (const Enum value : values) box.addItem(value.label(), static_cast<int>(value));
}

// Each entry's line of explanation, on the entry and on the drop-down.
void explainChoices(QComboBox& box, const QStringList& explanations) {
  for (int index = 0; index < box.count() && index < explanations.size(); ++index) {
    box.setItemData(index, explanations[index], Qt::ToolTipRole);
  }
  const auto explainCurrent = [&box] {
    box.setToolTip(box.itemData(box.currentIndex(), Qt::ToolTipRole).toString());
  };
  QObject::connect(&box, &QComboBox::currentIndexChanged, &box, explainCurrent);
  explainCurrent();
}

template <typename Enum>
std::optional<Enum> chosen(const QComboBox& box, int index) {
  if (index < 0) return std::nullopt;
  return Enum(static_cast<typename Enum::Value>(box.itemData(index).toInt()));
}

}  // namespace

// The options of the next run, each stored as soon as it is chosen.
class OptionsCubit : public StateHolder<Options> {
 public:
  explicit OptionsCubit(AppSettings settings)
      : StateHolder<Options>(storedOptions(settings)), settings_(settings) {}

  void setMode(std::optional<TrainingMode> mode) {
    if (!mode) return;
    settings_.trainingMode().set(*mode);
    change([&](Options& options) { options.mode = *mode; });
  }

  void setDifficulty(std::optional<TrainingDifficulty> difficulty) {
    if (!difficulty) return;
    settings_.difficulty().set(*difficulty);
    change([&](Options& options) { options.difficulty = *difficulty; });
  }

  void setPhonic(std::optional<PhonicType> type) {
    if (!type) return;
    settings_.phonicType().set(*type);
    change([&](Options& options) { options.phonicType = *type; });
  }

  void setVolume(double volume) {
    settings_.audioVolume().set(volume);
    change([&](Options& options) { options.volume = volume; });
  }

  // Stores the minutes typed, 0 for none, at most 120; true when more were typed.
  bool setDuration(const QString& text) {
    bool isNumber = false;
    const qint64 typed = text.toLongLong(&isNumber);
    const int minutes =
        isNumber ? static_cast<int>(std::clamp<qint64>(typed, 0, AppSettings::kMaxContestDuration))
                 : 0;
    settings_.contestDuration().set(minutes);
    change([&](Options& options) { options.duration = minutes; });
    return isNumber && typed > AppSettings::kMaxContestDuration;
  }

  // The mode and difficulty stored now, written elsewhere.
  void followStoredSettings() {
    change([&](Options& options) {
      options.mode = settings_.trainingMode().get();
      options.difficulty = settings_.difficulty().get();
    });
  }

 private:
  template <typename Change>
  void change(Change&& apply) {
    Options next = state();
    apply(next);
    emit(next);
  }

  AppSettings settings_;
};

OptionsSetting::OptionsSetting(AppSettings settings, Scheduler& scheduler, SoundOutput* soundOutput,
                               std::function<void()> openHistory,
                               std::function<void()> openCopyingStatistics,
                               std::function<void()> keyBindingsSaved, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      scheduler_(scheduler),
      cubit_(std::make_unique<OptionsCubit>(settings)),
      mode_(new CaptionedComboBox(QStringLiteral("Training mode"), this)),
      difficulty_(new CaptionedComboBox(QStringLiteral("Difficulty"), this)),
      phonic_(new CaptionedComboBox(QStringLiteral("Phonic type"), this)),
      volume_(new VolumeSlider(cubit_->state().volume, this)),
      recordAudio_(new SettingSwitch(QStringLiteral("Record audio"),
                                     QStringLiteral("Each run saved as a WAV file"), this)),
      functionKeys_(textButton(QStringLiteral("Customize function keys"), this)),
      practiceSeed_(textButton(QString(), this)),
      copyingStatistics_(textButton(QStringLiteral("Copying statistics"), this)),
      history_(textButton(QStringLiteral("Review past sessions"), this)) {
  mode_->comboBox().setObjectName(QStringLiteral("trainingMode"));
  fillWith(mode_->comboBox(), TrainingMode::values());
  difficulty_->comboBox().setObjectName(QStringLiteral("difficulty"));
  fillWith(difficulty_->comboBox(), TrainingDifficulty::values());
  phonic_->comboBox().setObjectName(QStringLiteral("phonicType"));
  fillWith(phonic_->comboBox(), PhonicType::values());
  explainChoices(difficulty_->comboBox(),
                 {QStringLiteral("Callers at natural speed on a quiet band, no fading; "
                                 "one caller at a time"),
                  QStringLiteral("Callers a little faster, some band noise and fading; "
                                 "pile-ups of two"),
                  QStringLiteral("Fast callers on a noisy, deeply fading band; "
                                 "pile-ups of three, close together")});
  explainChoices(phonic_->comboBox(),
                 {QStringLiteral("Callers spell in the standard alphabet (Alfa, Bravo, Charlie)"),
                  QStringLiteral("Callers spell with place names, a word for each letter"),
                  QStringLiteral("Each character spelled either way, at random")});

  auto* durationField = new OutlinedTextField(QStringLiteral("Duration"), this);
  durationField_ = durationField;
  duration_ = &durationField->edit();
  duration_->setObjectName(QStringLiteral("duration"));
  duration_->setAccessibleName(QStringLiteral("Practice duration in minutes"));
  duration_->setFilters({std::make_shared<AllowedCharactersFilter>(QRegularExpression("[0-9]"))});
  duration_->setInputMethodHints(Qt::ImhDigitsOnly);
  duration_->setText(QString::number(cubit_->state().duration));
  duration_->installEventFilter(this);
  // The unit sits inside the field, at its right end.
  auto* suffix = new QLabel(QStringLiteral("min"), duration_);
  suffix->setFont(appTheme().text.bodyMedium);
  auto* suffixLayout = new QHBoxLayout(duration_);
  suffixLayout->setContentsMargins(0, 0, 12, 0);
  suffixLayout->addStretch(1);
  suffixLayout->addWidget(suffix);
  duration_->setTextMargins(0, 0, suffix->sizeHint().width() + 8, 0);

  functionKeys_->setObjectName(QStringLiteral("customizeFunctionKeys"));
  practiceSeed_->setObjectName(QStringLiteral("practiceSeed"));
  history_->setObjectName(QStringLiteral("reviewPastSessions"));
  recordAudio_->setObjectName(QStringLiteral("recordAudio"));
  recordAudio_->setChecked(settings_.recordAudio().get());
  copyingStatistics_->setObjectName(QStringLiteral("copyingStatistics"));
  copyingStatistics_->setAccessibleDescription(
      QStringLiteral("The letters and digits you copy wrong most often"));
  showPracticeSeed();

  auto* modeAndDuration = new QHBoxLayout;
  modeAndDuration->setSpacing(12);
  modeAndDuration->addWidget(mode_, 1, Qt::AlignBottom);
  modeAndDuration->addWidget(durationField, 1, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addLayout(modeAndDuration);
  layout->addWidget(difficulty_);
  layout->addWidget(phonic_);
  layout->addWidget(volume_);
  if (soundOutput) {
    outputDevice_ = new OutputDeviceChoice(settings_, *soundOutput, this);
    layout->addWidget(outputDevice_);
  }
  layout->addWidget(recordAudio_);
  for (QPushButton* button : {functionKeys_, practiceSeed_, copyingStatistics_, history_}) {
    layout->addWidget(button, 0, Qt::AlignLeft);
  }

  display();
  connect(&mode_->comboBox(), &QComboBox::activated, this,
          [this](int index) { cubit_->setMode(chosen<TrainingMode>(mode_->comboBox(), index)); });
  connect(&difficulty_->comboBox(), &QComboBox::activated, this, [this](int index) {
    cubit_->setDifficulty(chosen<TrainingDifficulty>(difficulty_->comboBox(), index));
  });
  connect(&phonic_->comboBox(), &QComboBox::activated, this,
          [this](int index) { cubit_->setPhonic(chosen<PhonicType>(phonic_->comboBox(), index)); });
  volume_->onVolumeChanged([this](double volume) { cubit_->setVolume(volume); });
  connect(recordAudio_, &QCheckBox::toggled, this,
          [this](bool on) { settings_.recordAudio().set(on); });
  connect(duration_, &QLineEdit::textEdited, this,
          [this](const QString& text) { setDuration(text); });
  connect(functionKeys_, &QPushButton::clicked, this,
          [this, keyBindingsSaved = std::move(keyBindingsSaved)] {
            auto* dialog = new KeyBindingsDialog(settings_, this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            if (keyBindingsSaved) connect(dialog, &QDialog::accepted, this, keyBindingsSaved);
            dialog->open();
          });
  connect(practiceSeed_, &QPushButton::clicked, this, [this] {
    auto* dialog = new PracticeSeedDialog(settings_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { showPracticeSeed(); });
    dialog->open();
  });
  connect(history_, &QPushButton::clicked, this, [openHistory = std::move(openHistory)] {
    if (openHistory) openHistory();
  });
  connect(copyingStatistics_, &QPushButton::clicked, this,
          [openCopyingStatistics = std::move(openCopyingStatistics)] {
            if (openCopyingStatistics) openCopyingStatistics();
          });
  options_ = cubit_->listen([this](const Options&) { display(); });
}

OptionsSetting::~OptionsSetting() = default;

void OptionsSetting::setLocked(bool locked) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{mode_, durationField_, difficulty_, phonic_, volume_,
                                       recordAudio_, functionKeys_, practiceSeed_}) {
    control->setEnabled(!locked);
  }
  if (outputDevice_) outputDevice_->setEnabled(!locked);
  // A start stores the run's seeds and uses up a replay's: the label follows.
  showPracticeSeed();
}

void OptionsSetting::followStoredSettings() {
  cubit_->followStoredSettings();
  showPracticeSeed();
}

bool OptionsSetting::eventFilter(QObject* watched, QEvent* event) {
  // An emptied field shows the stored duration again once it is left.
  if (watched == duration_ && event->type() == QEvent::FocusOut && duration_->text().isEmpty()) {
    duration_->setText(QString::number(cubit_->state().duration));
  }
  return QWidget::eventFilter(watched, event);
}

void OptionsSetting::display() {
  const Options& options = cubit_->state();
  const auto select = [](CaptionedComboBox* field, int value) {
    const QSignalBlocker blocker(&field->comboBox());
    field->comboBox().setCurrentIndex(field->comboBox().findData(value));
  };
  select(mode_, static_cast<int>(options.mode));
  select(difficulty_, static_cast<int>(options.difficulty));
  select(phonic_, static_cast<int>(options.phonicType));
  if (volume_->volume() != options.volume) volume_->setVolume(options.volume);
}

void OptionsSetting::setDuration(const QString& text) {
  if (!cubit_->setDuration(text)) return;
  showToast(this,
            {ToastKind::warning, QStringLiteral("Max duration is 120 minutes"), QString(),
             Milliseconds(2000)},
            scheduler_);
  duration_->setText(QString::number(cubit_->state().duration));
  duration_->setCursorPosition(static_cast<int>(duration_->text().size()));
}

// The seed of the next run when a replay is chosen, else the stored seeds.
void OptionsSetting::showPracticeSeed() {
  const std::optional<qint64> pending = settings_.pendingQuestionSeed().get();
  if (pending && pending != settings_.questionSeed().get()) {
    practiceSeed_->setText(QStringLiteral("Practice seed: %1 (next run)").arg(*pending));
    return;
  }
  const QString summary = settings_.practiceSeedSummary();
  practiceSeed_->setText(summary.isEmpty() ? QStringLiteral("Practice seed")
                                           : QStringLiteral("Practice seed: ") + summary);
}
