#include "callsign_pool_filter.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/split_lines.h"
#include "dxcc/prefix_map.h"

namespace {

bool isEditionMarker(const QString& entry) {
  static const QRegularExpression pattern(QStringLiteral("^VER\\d{8}$"));
  return pattern.match(entry).hasMatch();
}

// Stand-ins for a callsign rather than callsigns: "K4XXX", "YU/YO8XXX", "OH1TEST".
bool isPlaceholder(const QString& entry) {
  static const QRegularExpression pattern(QStringLiteral("\\d(X{2,}|TEST)(/|$)"));
  return pattern.match(entry).hasMatch();
}

bool hasDigit(const QString& entry) {
  return std::any_of(entry.cbegin(), entry.cend(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

QStringList filterCallsignPool(const QString& scp, const PrefixMap& prefixes) {
  QStringList pool;
  for (const QStringView line : splitLines(scp)) {
    const QString entry = line.trimmed().toString();
    if (entry.isEmpty() || entry.startsWith(u'#') || entry.endsWith(u'/') ||
        isEditionMarker(entry) || isPlaceholder(entry) || !hasDigit(entry) ||
        prefixes.findMatch(entry) == nullptr) {
      continue;
    }
    pool.append(entry);
  }
  return pool;
}
