#include "dxcc/prefix_map.h"

#include <algorithm>

#include "callsign/extract_prefix.h"
#include "callsign/normalize_callsign.h"
#include "callsign/portable_callsign.h"
#include "logging/app_logger.h"

namespace {

constexpr QChar kWholeCallMark = u'=';

// `home` with the digits that end its prefix replaced by `callArea`
// (N8BJQ and 4 give N4BJQ); unchanged when it has no prefix.
QString inCallArea(const QString& home, QChar callArea) {
  const QString prefix = extractPrefix(home);
  if (prefix.isEmpty()) return home;
  const qsizetype start = home.indexOf(prefix);
  qsizetype letters = prefix.size();
  while (letters > 0 && prefix[letters - 1].isDigit()) --letters;
  return home.left(start + letters) + callArea + home.mid(start + prefix.size());
}

// Guantanamo Bay's KG4 is issued there with two-letter suffixes only (KG4AB);
// KG4 calls with one or three letters (KG4W, KG4ABC) are ordinary US calls of
// the fourth call area, found under a shorter key.
bool keyHoldsForHomeCall(const QString& key, const QString& home) {
  static const QString kGuantanamo = QStringLiteral("KG4");
  if (key != kGuantanamo) return true;
  const QStringView suffix = QStringView(home).sliced(kGuantanamo.size());
  return suffix.size() == 2 && suffix[0].isLetter() && suffix[1].isLetter();
}

}  // namespace

void PrefixMap::assign(const QList<PrefixRow>& rows) {
  QHash<QString, qsizetype> index;
  index.reserve(rows.size());
  // Until a key repeats, the rows kept are all of `rows`, which are then
  // shared rather than copied.
  QList<PrefixRow> kept;
  bool repeats = false;
  qsizetype longestKey = 0;
  QHash<int, QString> prefixByEntity;
  for (const PrefixRow& row : rows) {
    if (index.contains(row.call)) {
      log().warn(QStringLiteral("duplicate dxcc prefix"), QStringLiteral("dxcc"), std::nullopt,
                 {{QStringLiteral("call"), row.call}});
      if (!repeats) kept = rows.first(index.size());
      repeats = true;
      continue;
    }
    index.insert(row.call, index.size());
    if (repeats) kept.append(row);
    if (row.call.startsWith(kWholeCallMark)) continue;
    longestKey = std::max(longestKey, row.call.size());
    if (!prefixByEntity.contains(row.dxccId)) prefixByEntity.insert(row.dxccId, row.call);
  }
  rows_ = repeats ? std::move(kept) : rows;
  indexByCall_ = std::move(index);
  matches_.clear();
  longestKey_ = longestKey;
  prefixByEntity_ = std::move(prefixByEntity);
}

const PrefixRow* PrefixMap::findWholeCall(const QString& callsign) const {
  const auto found = indexByCall_.constFind(kWholeCallMark + callsign);
  return found != indexByCall_.constEnd() ? &rows_[*found] : nullptr;
}

const PrefixRow* PrefixMap::findLongestKey(const QString& callsign) const {
  for (qsizetype length = std::min(callsign.size(), longestKey_); length > 0; --length) {
    const auto found = indexByCall_.constFind(callsign.left(length));
    if (found != indexByCall_.constEnd()) return &rows_[*found];
  }
  return nullptr;
}

const PrefixRow* PrefixMap::findHomeCallKey(const QString& home) const {
  const PrefixRow* match = findLongestKey(home);
  if (match == nullptr || keyHoldsForHomeCall(match->call, home)) return match;
  return findLongestKey(home.left(match->call.size() - 1));
}

const PrefixRow* PrefixMap::findMatch(const QString& callsign) const {
  if (const auto known = matches_.constFind(callsign); known != matches_.constEnd()) {
    return *known;
  }
  const PrefixRow* match = resolve(callsign);
  matches_.insert(callsign, match);
  return match;
}

const PrefixRow* PrefixMap::resolve(const QString& callsign) const {
  const QString normalized = normalizeCallsign(callsign);
  if (normalized.isEmpty()) return nullptr;
  if (const PrefixRow* exact = findWholeCall(normalized)) return exact;

  const PortableCallsign portable = splitPortableCallsign(normalized);
  if (portable.maritimeOrAeronautical) return nullptr;
  if (portable.designator) return findLongestKey(*portable.designator);
  if (portable.home.isEmpty()) return nullptr;
  if (portable.callArea) {
    if (const PrefixRow* moved = findHomeCallKey(inCallArea(portable.home, *portable.callArea))) {
      return moved;
    }
  }
  if (const PrefixRow* exact = findWholeCall(portable.home)) return exact;
  return findHomeCallKey(portable.home);
}

int PrefixMap::findCallsignDxccId(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->dxccId : -1;
}

QString PrefixMap::findCallSignContinent(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->continent : QString();
}

std::optional<int> PrefixMap::findCallsignCqZone(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->cqz : std::nullopt;
}

std::optional<int> PrefixMap::findCallsignItuZone(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->ituz : std::nullopt;
}
