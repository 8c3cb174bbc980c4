#include "crash_reporting/crash_record.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

constexpr int kMaxFrames = 64;

// The system calls a fatal-signal handler may make: no allocation, no lock.
#ifdef _WIN32

int writeSome(int fd, const char* text, std::size_t length) {
  return ::_write(fd, text, static_cast<unsigned int>(std::min<std::size_t>(length, 1u << 20)));
}
unsigned long long processId() {
  return ::GetCurrentProcessId();
}
int createNew(const char* path) {
  return ::_open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}
void closeFile(int fd) {
  ::_close(fd);
}

#else

int writeSome(int fd, const char* text, std::size_t length) {
  return static_cast<int>(::write(fd, text, length));
}
unsigned long long processId() {
  return static_cast<unsigned long long>(::getpid());
}
int createNew(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}
void closeFile(int fd) {
  ::close(fd);
}

#endif
constexpr const char* kRecordSuffix = ".record";
constexpr const char* kSeenSuffix = ".seen";

// Everything the handler needs, prepared before any crash: it may not
// allocate, lock or call anything that might.
struct Recorder {
  std::array<char, 4096> folder{};
  std::array<char, 64> version{};
  volatile std::sig_atomic_t fatalRecorded = 0;
  // Aligned as a stack must be, and as the address sanitizer checks.
  alignas(64) std::array<char, 64 * 1024> alternateStack{};
};

Recorder& recorder() {
  // Never destroyed: a crash may come while static objects are destroyed.
  static Recorder* instance = new Recorder();
  return *instance;
}

void copyInto(char* target, std::size_t size, const QByteArray& text) {
  const std::size_t length = std::min<std::size_t>(size - 1, text.size());
  std::memcpy(target, text.constData(), length);
  target[length] = '\0';
}

// Appends `text` to the string in `target`, as much as `size` holds.
void appendText(char* target, std::size_t size, const char* text) {
  std::strncat(target, text, size - std::strlen(target) - 1);
}

// Async-signal-safe writing.
void writeText(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const int written = writeSome(fd, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

// `value` in decimal into `buffer`, which must hold 21 characters.
const char* decimal(unsigned long long value, char* buffer) {
  char* end = buffer + 20;
  *end = '\0';
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// The raw stack, a frame a line: symbolised where the system can do it
// without allocating, as addresses otherwise.
void writeStack(int fd) {
  void* frames[kMaxFrames];
#ifdef _WIN32
  const int count = ::CaptureStackBackTrace(0, kMaxFrames, frames, nullptr);
  for (int i = 0; i < count; ++i) {
    char hex[19] = "0x";
    auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
    for (int digit = 15; digit >= 0; --digit, address >>= 4) {
      hex[2 + digit] = "0123456789abcdef"[address & 15];
    }
    writeText(fd, hex);
    writeText(fd, "\n");
  }
#else
  const int count = ::backtrace(frames, kMaxFrames);
  ::backtrace_symbols_fd(frames, count, fd);
#endif
}

struct FatalSignal {
  int number;
  const char* name;
  const char* meaning;
};

constexpr FatalSignal kFatalSignals[] = {{SIGSEGV, "SIGSEGV", "segmentation fault"},
                                         {SIGABRT, "SIGABRT", "aborted"},
                                         {SIGILL, "SIGILL", "illegal instruction"},
#ifndef _WIN32
                                         {SIGBUS, "SIGBUS", "bus error"},
#endif
                                         {SIGFPE, "SIGFPE", "floating-point exception"}};

FatalSignal describe(int signal) {
  for (const FatalSignal& known : kFatalSignals) {
    if (known.number == signal) return known;
  }
  return {signal, "signal", "fatal signal"};
}

// Writes one record; the type and text name the signal unless an error that
// ends the process was recorded first.
void writeRecord(const char* type, const char* text) {
  Recorder& r = recorder();
  if (r.folder[0] == '\0') return;
  char seconds[21];
  char pid[21];
  const char* now = decimal(static_cast<unsigned long long>(std::time(nullptr)), seconds);
  char path[4096 + 64];
  path[0] = '\0';
  appendText(path, sizeof(path), r.folder.data());
  appendText(path, sizeof(path), "/crash-");
  appendText(path, sizeof(path), now);
  appendText(path, sizeof(path), "-");
  appendText(path, sizeof(path), decimal(processId(), pid));
  appendText(path, sizeof(path), kRecordSuffix);
  const int fd = createNew(path);
  if (fd < 0) return;
  writeText(fd, "type=");
  writeText(fd, type);
  writeText(fd, "\ntext=");
  writeText(fd, text);
  writeText(fd, "\ntime=");
  writeText(fd, now);
  writeText(fd, "\nversion=");
  writeText(fd, r.version.data());
  writeText(fd, "\nstack:\n");
  writeStack(fd);
  closeFile(fd);
}

void onFatalSignal(int signal) {
  Recorder& r = recorder();
  if (signal == SIGABRT && r.fatalRecorded != 0) {
    // The error that called abort has its record already.
  } else {
    const FatalSignal fatal = describe(signal);
    char text[128];
    text[0] = '\0';
    appendText(text, sizeof(text), "Voxtrail was ended by ");
    appendText(text, sizeof(text), fatal.name);
    appendText(text, sizeof(text), " (");
    appendText(text, sizeof(text), fatal.meaning);
    appendText(text, sizeof(text), ")");
    writeRecord(fatal.name, text);
  }
  // The handler was reset: the signal now does what it would have done.
  std::raise(signal);
}

// "#N " and the frame as backtrace_symbols_fd wrote it.
QString numberedFrames(const QStringList& lines) {
  QStringList frames;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    frames.append(QStringLiteral("#%1 %2").arg(frames.size()).arg(line.trimmed()));
  }
  return frames.join(u'\n');
}

}  // namespace

void installCrashRecorder(const QString& folder, const QString& version) {
  Recorder& r = recorder();
  copyInto(r.folder.data(), r.folder.size(), QFile::encodeName(folder));
  copyInto(r.version.data(), r.version.size(), version.toUtf8());
#ifdef _WIN32
  // The C runtime resets each handler before it calls it, and reports an
  // access violation as SIGSEGV.
  for (const FatalSignal& fatal : kFatalSignals) std::signal(fatal.number, onFatalSignal);
#else
  // The first backtrace loads the unwinder, which allocates: not in a handler.
  void* frames[1];
  ::backtrace(frames, 1);
  // A stack overflow leaves no stack to run the handler on.
  stack_t alternate{};
  alternate.ss_sp = r.alternateStack.data();
  alternate.ss_size = r.alternateStack.size();
  ::sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (const FatalSignal& fatal : kFatalSignals) sigaction(fatal.number, &action, nullptr);
#endif
}

void recordFatalError(const QString& type, const QString& text) {
  const QByteArray typeText = type.toUtf8();
  const QByteArray errorText = text.toUtf8();
  writeRecord(typeText.constData(), errorText.constData());
  recorder().fatalRecorded = 1;
}

std::optional<CrashReport> takeUnseenCrashRecord(const QString& folder) {
  const QDir dir(folder);
  const QStringList names =
      dir.entryList({QStringLiteral("crash-*.record")}, QDir::Files, QDir::Name);
  std::optional<CrashReport> newest;
  qint64 newestTime = -1;
  for (const QString& name : names) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString content = QString::fromUtf8(file.readAll());
    file.close();
    QFile::rename(file.fileName(), file.fileName() + QString::fromLatin1(kSeenSuffix));

    CrashReport report;
    const qsizetype stackStart = content.indexOf(QStringLiteral("\nstack:\n"));
    const QString head = stackStart < 0 ? content : content.left(stackStart);
    qint64 time = 0;
    for (const QString& line : head.split(u'\n')) {
      const qsizetype equals = line.indexOf(u'=');
      if (equals < 0) continue;
      const QString key = line.left(equals);
      const QString value = line.mid(equals + 1);
      if (key == u"type") report.errorType = value;
      if (key == u"text") report.errorText = value;
      if (key == u"time") time = value.toLongLong();
      if (key == u"version") report.applicationParameters.insert(QStringLiteral("version"), value);
    }
    if (report.errorType.isEmpty()) continue;
    if (stackStart >= 0) {
      const QString frames = numberedFrames(content.mid(stackStart + 8).split(u'\n'));
      if (!frames.isEmpty()) report.stackTrace = frames;
    }
    report.caughtAt = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    if (time >= newestTime) {
      newestTime = time;
      newest = std::move(report);
    }
  }
  return newest;
}
