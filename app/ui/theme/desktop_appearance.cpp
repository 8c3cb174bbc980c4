#include "theme/desktop_appearance.h"

#include <QDBusMessage>
#include <QDBusVariant>

Brightness brightnessFromPortalValue(const QVariant& value) {
  QVariant unwrapped = value;
  while (unwrapped.metaType() == QMetaType::fromType<QDBusVariant>()) {
    unwrapped = unwrapped.value<QDBusVariant>().variant();
  }
  constexpr uint kPrefersDark = 1;
  const bool dark =
      unwrapped.metaType() == QMetaType::fromType<uint>() && unwrapped.toUInt() == kPrefersDark;
  return dark ? Brightness::dark : Brightness::light;
}

Brightness desktopBrightness(const QDBusConnection& bus, std::chrono::milliseconds timeout) {
  if (!bus.isConnected()) return Brightness::light;
  QDBusMessage request = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"),
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  request << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  const QDBusMessage reply = bus.call(request, QDBus::Block, static_cast<int>(timeout.count()));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return Brightness::light;
  }
  return brightnessFromPortalValue(reply.arguments().constFirst());
}

std::optional<Brightness> brightnessFromOverride(const QString& value) {
  const QString chosen = value.trimmed().toLower();
  if (chosen == QStringLiteral("dark")) return Brightness::dark;
  if (chosen == QStringLiteral("light")) return Brightness::light;
  return std::nullopt;
}
