#include "crash_reporting/crash_payload.h"

#include <QRegularExpression>
#include <algorithm>
#include <chrono>

#include "crash_reporting/crash_context.h"
#include "logging/app_log_printer.h"
#include "logging/log_export.h"
#include "logging/log_paths.h"
#include "logging/log_session.h"

namespace {

constexpr qsizetype titleLimit = 240;
constexpr qsizetype bodyLimit = 60000;
constexpr qsizetype frameLimit = 60;
constexpr int logTailLines = 150;

const QString ellipsis = QStringLiteral("...");
const QString titleSeparator = QStringLiteral(" \u00B7 ");

QString caughtText(const QDateTime& caughtAt) {
  const std::chrono::milliseconds sinceEpoch(caughtAt.toMSecsSinceEpoch());
  return utcTimestamp(std::chrono::system_clock::time_point(sinceEpoch));
}

QString code(const QString& text) {
  return u'`' + text + u'`';
}

// Builds the body as lines, each ending in a line feed.
class BodyLines {
 public:
  void line(const QString& text) { text_ += text + u'\n'; }
  void section(const QString& heading, const QString& content) {
    line(QString());
    line(heading);
    line(QStringLiteral("```text"));
    line(content);
    line(QStringLiteral("```"));
  }
  const QString& text() const { return text_; }

 private:
  QString text_;
};

QString keyValueLines(const QMap<QString, QString>& parameters) {
  QStringList lines;
  for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry) {
    lines.append(entry.key() + u'=' + entry.value());
  }
  return lines.join(u'\n');
}

}  // namespace

QString clipText(const QString& text, qsizetype max, const QString& suffix) {
  if (text.size() <= max) return text;
  const qsizetype kept = std::max<qsizetype>(0, max - suffix.size());
  return text.left(kept) + suffix;
}

namespace {

// A frame as the system's backtrace writes it: "MODULE(SYMBOL+OFFSET) [ADDRESS]",
// the symbol often empty.
struct ModuleFrame {
  QString module;    // the file's name, without its folder
  QString location;  // "SYMBOL+OFFSET": within the module, the same in every process
};

std::optional<ModuleFrame> moduleFrame(const QString& frame) {
  static const QRegularExpression form(
      QStringLiteral("^(.+)\\(([^()]*)\\)\\s*\\[0x[0-9a-fA-F]+\\]$"));
  const QRegularExpressionMatch match = form.match(frame);
  if (!match.hasMatch()) return std::nullopt;
  QString module = match.captured(1);
  module = module.mid(std::max(module.lastIndexOf(u'/'), module.lastIndexOf(u'\\')) + 1);
  return ModuleFrame{module, match.captured(2)};
}

// The program and its logic module, as opposed to the system's libraries.
bool isOurs(const ModuleFrame& frame) {
  return frame.module.startsWith(QStringLiteral("app.")) ||
         frame.module.startsWith(QStringLiteral("voxtrail"));
}

// The first frame of our code by module and offset. A trace written by the
// signal handler starts with the handler's own frames, then the system's
// return from the signal: those are passed over.
std::optional<QString> firstOwnFrame(const QStringList& frames) {
  QList<ModuleFrame> modules;
  for (const QString& frame : frames) {
    const std::optional<ModuleFrame> parsed = moduleFrame(frame);
    if (!parsed) return std::nullopt;
    modules.append(*parsed);
  }
  qsizetype first = 0;
  while (first < modules.size() && isOurs(modules[first])) ++first;
  if (first == modules.size()) first = 0;
  for (qsizetype index = first; index < modules.size(); ++index) {
    if (isOurs(modules[index])) {
      return modules[index].module + u'(' + modules[index].location + u')';
    }
  }
  if (modules.isEmpty()) return std::nullopt;
  return modules.first().module + u'(' + modules.first().location + u')';
}

}  // namespace

QString topFrame(const QString& stackTrace) {
  static const QRegularExpression frameNumber(QStringLiteral("^#\\d+\\s+"));
  QStringList frames;
  for (const QString& line : stackTrace.split(u'\n')) {
    QString frame = line.trimmed();
    if (!frame.startsWith(u'#')) continue;
    frame.remove(frameNumber);
    frames.append(frame);
  }
  if (frames.isEmpty()) return QStringLiteral("unknown");
  if (const std::optional<QString> own = firstOwnFrame(frames)) {
    return clipText(*own, frameLimit, ellipsis);
  }
  QString frame = frames.first();
  const qsizetype location = frame.indexOf(QStringLiteral(" ("));
  if (location > 0) frame.truncate(location);
  return clipText(frame, frameLimit, ellipsis);
}

QMap<QString, QString> safeDeviceParameters(const QMap<QString, QString>& parameters) {
  static const QStringList identifying = {
      QStringLiteral("computerName"), QStringLiteral("hostName"),     QStringLiteral("machineId"),
      QStringLiteral("androidId"),    QStringLiteral("serialNumber"),
  };
  QMap<QString, QString> safe = parameters;
  for (const QString& key : identifying) safe.remove(key);
  return safe;
}

CrashIssuePayload buildCrashIssuePayload(const CrashReport& report,
                                         const CrashPayloadInputs& inputs) {
  const QString version = inputs.version.isEmpty() ? QStringLiteral("unknown") : inputs.version;
  const QString& platform = report.platform;
  const QString& type = report.errorType;
  const QString caught = caughtText(report.caughtAt);
  const std::optional<QString> details =
      report.toolkitDetails ? std::optional(report.toolkitDetails->trimmed()) : std::nullopt;

  CrashIssuePayload payload;
  // Paths are redacted in every part, not only in the log tail.
  payload.title = clipText(
      redactText(QStringLiteral("[crash] ") + type + titleSeparator + version + titleSeparator +
                 platform + titleSeparator + topFrame(report.stackTrace.value_or(QString()))),
      titleLimit, ellipsis);

  BodyLines body;
  body.line(QStringLiteral("<!-- generated by the Voxtrail crash reporter -->"));
  body.line(QString());
  body.line(QStringLiteral("**Platform:** ") + code(platform));
  body.line(QStringLiteral("**Version:** ") + code(version));
  body.line(QStringLiteral("**Error type:** ") + code(type));
  body.line(QStringLiteral("**Caught (UTC):** ") + code(caught));
  body.section(QStringLiteral("## Environment"), inputs.environment.isEmpty()
                                                     ? QStringLiteral("unavailable")
                                                     : inputs.environment.join(u'\n'));
  const QMap<QString, QString> device = safeDeviceParameters(report.deviceParameters);
  if (!device.isEmpty()) body.section(QStringLiteral("## Device"), keyValueLines(device));
  if (!report.applicationParameters.isEmpty()) {
    body.section(QStringLiteral("## Application"), keyValueLines(report.applicationParameters));
  }
  body.section(QStringLiteral("## Error"), report.errorText);
  if (details && !details->isEmpty() && *details != report.errorText) {
    body.section(QStringLiteral("## Qt error details"), *details);
  }
  body.section(QStringLiteral("## Stack trace"),
               report.stackTrace.value_or(QStringLiteral("null")));
  body.section(QStringLiteral("## Log tail"), inputs.logTail);
  payload.body =
      clipText(redactText(body.text()), bodyLimit, QStringLiteral("\n\n... (truncated)"));

  payload.comment = QStringLiteral("Also happened on ") + code(platform) + QStringLiteral(" / ") +
                    code(version) + QStringLiteral(" at ") + code(caught) + u'.';
  return payload;
}

QCoro::Task<CrashPayloadInputs> gatherCrashPayloadInputs() {
  CrashPayloadInputs inputs;
  inputs.version = crashApplicationVersion();
  inputs.environment = logSession().headerLines;
  inputs.logTail = redactText(co_await diagnosticSummary(true, logTailLines));
  co_return inputs;
}

QCoro::Task<CrashIssuePayload> buildCrashIssuePayload(CrashReport report) {
  const CrashPayloadInputs inputs = co_await gatherCrashPayloadInputs();
  co_return buildCrashIssuePayload(report, inputs);
}
