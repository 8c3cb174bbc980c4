#include "stats_commands.h"

#include <QFileInfo>
#include <optional>

#include "common/await_task.h"
#include "common/error_text.h"
#include "db/app_database.h"
#include "tool_options.h"
#include "training/copying_statistics.h"

namespace {

constexpr qsizetype kListedConfusions = 10;

// The statistics as `stats` prints them, in tab-separated lines: "contacts N";
// the header "character heard wrong rate" and one line per letter and digit,
// A to Z then 0 to 9, with the rate in percent to one decimal; "extra N", the
// letters and digits typed where nothing was heard; the header "heard typed
// count" and the most frequent confusions, at most ten.
void printStatistics(const CopyingStatistics& statistics, QTextStream& out) {
  out << "contacts\t" << statistics.contactCount() << '\n';
  out << "character\theard\twrong\trate\n";
  for (const CharacterCopying& counts : statistics.characters()) {
    out << counts.character << '\t' << counts.heard << '\t' << counts.wrong << '\t'
        << QString::number(100.0 * counts.errorRate(), 'f', 1) << "%\n";
  }
  out << "extra\t" << statistics.extraTyped() << '\n';
  out << "heard\ttyped\tcount\n";
  for (const Confusion& confusion : statistics.topConfusions(kListedConfusions)) {
    out << confusion.heard << '\t' << confusion.typed << '\t' << confusion.count << '\n';
  }
}

int printStats(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const ToolOptions options = parseToolOptions(arguments, {"--db"}, {"--db"}, false);
  const QString file = *options.value("--db");
  // Opening a missing file would make an empty database of it.
  if (!QFileInfo(file).isFile()) {
    err << "voxtrail-tool stats: no database file at " << file << '\n';
    return kExitFailure;
  }
  AppDatabase database(AppDatabase::fileAt(file));
  std::optional<QString> failure;
  std::optional<CopyingStatistics> statistics;
  try {
    if (const std::optional<QString> keptAside = awaitTask(database.open()).keptAside) {
      failure = QStringLiteral("the file was damaged and has been kept aside as ") + *keptAside;
    } else {
      statistics = CopyingStatistics::fromQsos(awaitTask(database.selectAllQsos()));
    }
  } catch (const std::exception& error) {
    failure = errorText(error);
  }
  if (failure) {
    err << "voxtrail-tool stats: database error: " << *failure << '\n';
    return kExitFailure;
  }
  printStatistics(*statistics, out);
  return kExitOk;
}

}  // namespace

std::vector<Command> statsCommands() {
  return {
      {"stats", "--db FILE", printStats},
  };
}
