#include "widgets/setting_item.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"

namespace {

constexpr int kRadius = 4;
constexpr int kTitleGap = 20;

}  // namespace

SettingItem::SettingItem(const QString& title, QWidget* content, QWidget* parent)
    : RoundedBox(appTheme().colors.surfaceContainerHighest, kRadius, parent) {
  auto* heading = new QLabel(title, this);
  heading->setFont(appTheme().text.titleMedium);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(kTitleGap);
  layout->addWidget(heading);
  content->setParent(this);
  layout->addWidget(content);
}
