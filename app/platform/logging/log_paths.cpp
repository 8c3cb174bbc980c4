#include "logging/log_paths.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

namespace {

const QRegularExpression& unixHomePattern() {
  static const QRegularExpression pattern(QStringLiteral(R"(/(?:Users|home)/[^/\s]+)"));
  return pattern;
}

const QRegularExpression& windowsHomePattern() {
  static const QRegularExpression pattern(QStringLiteral(R"([A-Za-z]:[\\/]Users[\\/][^\\/\s]+)"));
  return pattern;
}

void appendOnce(QStringList& candidates, const QString& candidate) {
  if (!candidates.contains(candidate)) {
    candidates.append(candidate);
  }
}

// A home folder as it appears inside longer paths: without trailing
// separators. A home of "/" alone gives none; it would turn every separator into "~".
QString withoutTrailingSeparators(QString folder) {
  while (folder.endsWith(u'/') || folder.endsWith(u'\\')) {
    folder.chop(1);
  }
  return folder;
}

// Read at every call: tests and the platform may change the environment.
QStringList homeCandidates() {
  QStringList candidates;
  for (const char* variable : {"HOME", "USERPROFILE"}) {
    const QString value = withoutTrailingSeparators(qEnvironmentVariable(variable));
    if (!value.isEmpty()) {
      appendOnce(candidates, value);
    }
  }

  const QString user = qEnvironmentVariableIsSet("USER") ? qEnvironmentVariable("USER")
                                                         : qEnvironmentVariable("USERNAME");
  if (user.isEmpty()) {
    return candidates;
  }
  appendOnce(candidates, QStringLiteral("/Users/") + user);
  appendOnce(candidates, QStringLiteral("/home/") + user);
  const QString systemDrive = qEnvironmentVariable("SystemDrive");
  if (!systemDrive.isEmpty()) {
    appendOnce(candidates, systemDrive + QStringLiteral("\\Users\\") + user);
  }
  return candidates;
}

QString withKnownHomesRedacted(QString text) {
  const QString tilde = QStringLiteral("~");
  for (const QString& candidate : homeCandidates()) {
    text.replace(QString(candidate).replace(u'\\', u'/'), tilde);
    text.replace(candidate, tilde);
  }
  return text;
}

QString replaceFirst(const QString& text, const QRegularExpression& pattern) {
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) {
    return text;
  }
  return QString(text).replace(match.capturedStart(), match.capturedLength(), QStringLiteral("~"));
}

}  // namespace

QString redactPath(const QString& text) {
  if (text.isEmpty()) {
    return text;
  }
  const QString redacted = withKnownHomesRedacted(text);
  return replaceFirst(replaceFirst(redacted, unixHomePattern()), windowsHomePattern());
}

QString redactText(const QString& text) {
  if (text.isEmpty()) {
    return text;
  }
  return withKnownHomesRedacted(text)
      .replace(unixHomePattern(), QStringLiteral("~"))
      .replace(windowsHomePattern(), QStringLiteral("~"));
}
