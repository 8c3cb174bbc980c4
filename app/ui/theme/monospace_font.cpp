#include "theme/monospace_font.h"

#include <QFontDatabase>

#include "common/asset_store.h"

QCoro::Task<QString> registerMonospaceFont(AssetStore& assets) {
  const QByteArray data = co_await assets.loadBytes(kMonospaceFontAsset);
  const int id = QFontDatabase::addApplicationFontFromData(data);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    throw FontRegistrationError("the font database refused " + kMonospaceFontAsset.toStdString());
  }
  co_return families.constFirst();
}
