#include "main_settings/volume_slider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "main_settings/settings_widgets.h"
#include "theme/app_theme.h"

namespace {

constexpr int kSteps = 10;
constexpr int kMinimumTenths = 2;

// The slider's percent value as accessibility tools read it.
class VolumeSliderAccessible : public QAccessibleWidget {
 public:
  explicit VolumeSliderAccessible(QWidget* slider)
      : QAccessibleWidget(slider, QAccessible::Slider) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      if (auto* owner = dynamic_cast<VolumeSlider*>(widget()->parentWidget())) {
        return owner->accessibleValue();
      }
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* volumeSliderAccessible(const QString& /*className*/, QObject* object) {
  auto* slider = qobject_cast<QSlider*>(object);
  if (slider != nullptr && dynamic_cast<VolumeSlider*>(slider->parentWidget()) != nullptr) {
    return new VolumeSliderAccessible(slider);
  }
  return nullptr;
}

}  // namespace

VolumeSlider::VolumeSlider(double volume, QWidget* parent)
    : QWidget(parent),
      slider_(new WheelWithFocus<QSlider>(Qt::Horizontal, this)),
      valueLabel_(new QLabel(this)) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(volumeSliderAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);

  slider_->setObjectName(QStringLiteral("volumeSlider"));
  slider_->setRange(kMinimumTenths, kMinimumTenths + kSteps);
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  slider_->setAccessibleName(QStringLiteral("Incoming station audio volume"));
  valueLabel_->setObjectName(QStringLiteral("volumeLabel"));
  valueLabel_->setFont(appTheme().text.bodySmall);
  // Always shown: a bare slider would not say what it sets.

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(valueLabel_);
  layout->addWidget(slider_);

  setVolume(volume);
  connect(slider_, &QSlider::valueChanged, this, [this] { showValue(); });
}

double VolumeSlider::volume() const {
  return slider_->value() / 10.0;
}

void VolumeSlider::setVolume(double volume) {
  const QSignalBlocker blocker(slider_);
  slider_->setValue(static_cast<int>(std::lround(volume * 10)));
  showValue();
}

int VolumeSlider::percent() const {
  return static_cast<int>(std::lround(volume() * 100));
}

QString VolumeSlider::accessibleValue() const {
  return QStringLiteral("%1 percent").arg(percent());
}

void VolumeSlider::onVolumeChanged(std::function<void(double)> listener) {
  connect(slider_, &QSlider::valueChanged, this,
          [this, listener = std::move(listener)] { listener(volume()); });
}

void VolumeSlider::showValue() {
  valueLabel_->setText(QStringLiteral("Incoming audio %1%").arg(percent()));
  slider_->setAccessibleDescription(accessibleValue());
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(slider_, volume());
    QAccessible::updateAccessibility(&event);
  }
}
