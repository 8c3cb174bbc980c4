#include "crash_reporting/github_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <coroutine>
#include <memory>

#include "crash_reporting/crash_payload.h"

namespace {

using Json = nlohmann::json;

constexpr qsizetype errorBodyLimit = 500;

// The stages of a request, each with its own time limit. A request without
// a body is not told apart as sent: its first stage lasts until the response
// begins.
enum class Phase { connecting, awaitingResponse, readingBody };

QString timeoutText(Phase phase) {
  return phase == Phase::readingBody ? QStringLiteral("timed out reading the response")
                                     : QStringLiteral("timed out waiting for the response");
}

// One request in flight: its stage, the deadline of that stage and the
// coroutine waiting for the reply to finish.
struct Exchange {
  QNetworkReply* reply = nullptr;
  Scheduler* scheduler = nullptr;
  Phase phase = Phase::connecting;
  std::optional<Phase> timedOut;
  bool finished = false;
  std::coroutine_handle<> waiter;
  ScheduledTimer deadline;

  // Gives the current stage its full time limit.
  void arm() {
    deadline = scheduler->singleShot(GitHubClient::phaseLimit, [this] {
      timedOut = phase;
      reply->abort();
    });
  }

  void enter(Phase next) {
    if (finished || next <= phase) return;
    phase = next;
    arm();
  }
};

struct FinishedAwaiter {
  std::shared_ptr<Exchange> exchange;
  bool await_ready() const noexcept { return exchange->finished; }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { exchange->waiter = awaiting; }
  void await_resume() const noexcept {}
};

// Ends a request on every path out of it, the destruction of its coroutine
// included: nothing resumes the coroutine any more, an unfinished reply is
// aborted, and the manager (declared before this guard) then closes the
// connection as it goes.
struct ExchangeGuard {
  std::shared_ptr<Exchange> exchange;
  ~ExchangeGuard() {
    exchange->waiter = {};
    exchange->deadline.cancel();
    if (!exchange->reply->isFinished()) exchange->reply->abort();
  }
};

void follow(const std::shared_ptr<Exchange>& exchange) {
  QNetworkReply* reply = exchange->reply;
  QObject::connect(reply, &QNetworkReply::requestSent, reply,
                   [exchange] { exchange->enter(Phase::awaitingResponse); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                   [exchange] { exchange->enter(Phase::readingBody); });
  QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] {
    exchange->finished = true;
    exchange->deadline.cancel();
  });
  // Resumed from the event loop, not inside the reply's own signal (and not
  // by an event sent to the reply): the coroutine goes on to destroy the
  // reply and its manager.
  QObject::connect(
      reply, &QNetworkReply::finished, QCoreApplication::instance(),
      [exchange] {
        if (exchange->waiter) std::exchange(exchange->waiter, {}).resume();
      },
      Qt::QueuedConnection);
  exchange->arm();
}

}  // namespace

GitHubClient::GitHubClient(QUrl endpoint, QString token, Scheduler& scheduler)
    : endpoint_(std::move(endpoint)), token_(std::move(token)), scheduler_(scheduler) {}

QCoro::Task<std::optional<Json>> GitHubClient::get(QString path, QString query) {
  return send(QByteArrayLiteral("GET"), address(path, query), QByteArray());
}

QCoro::Task<std::optional<Json>> GitHubClient::post(QString path, nlohmann::ordered_json body) {
  return send(QByteArrayLiteral("POST"), address(path, QString()),
              QByteArray::fromStdString(body.dump()));
}

QUrl GitHubClient::address(const QString& path, const QString& query) const {
  QUrl url = endpoint_;
  QString base = url.path();
  while (base.endsWith(u'/')) base.chop(1);
  url.setPath(base + path);
  if (!query.isEmpty()) url.setQuery(query);
  return url;
}

void GitHubClient::fail(QString message, const QUrl& address) const {
  message += QStringLiteral(" (") + address.toString(QUrl::RemoveUserInfo) + u')';
  // A server may echo the request's headers back in its error text, in
  // whatever form it keeps them.
  if (!token_.isEmpty()) {
    const QString jsonEscaped = QString(token_).replace(u'/', QStringLiteral("\\/"));
    const QString percentEncoded = QString::fromLatin1(QUrl::toPercentEncoding(token_));
    const QString base64 = QString::fromLatin1(token_.toUtf8().toBase64());
    for (const QString& form : {token_, jsonEscaped, percentEncoded, base64}) {
      message.replace(form, QStringLiteral("[token]"), Qt::CaseInsensitive);
    }
  }
  throw GitHubRequestError(message.toStdString());
}

QCoro::Task<std::optional<Json>> GitHubClient::send(QByteArray method, QUrl address,
                                                    QByteArray body) {
  QNetworkRequest request(address);
  request.setRawHeader("authorization", "Bearer " + token_.toUtf8());
  request.setRawHeader("user-agent", "voxtrail-crash-reporter");
  request.setRawHeader("accept", "application/vnd.github+json");
  request.setRawHeader("content-type", "application/json; charset=utf-8");
  request.setRawHeader("X-GitHub-Api-Version", "2022-11-28");
  // A redirect would carry the token to wherever it points.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);

  const auto manager = std::make_unique<QNetworkAccessManager>();
  auto exchange = std::make_shared<Exchange>();
  exchange->scheduler = &scheduler_;
  exchange->reply = body.isNull() ? manager->sendCustomRequest(request, method)
                                  : manager->sendCustomRequest(request, method, body);
  const ExchangeGuard guard{exchange};
  follow(exchange);
  // Named: GCC 12 destroys a temporary awaiter holding a shared_ptr twice.
  FinishedAwaiter finished{exchange};
  co_await finished;

  QNetworkReply* reply = exchange->reply;
  if (exchange->timedOut) fail(timeoutText(*exchange->timedOut), address);
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) fail(reply->errorString(), address);

  const QByteArray bytes = reply->readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  if (decoder.hasError()) fail(QStringLiteral("the response is not valid UTF-8"), address);
  const int code = status.toInt();
  if (code < 200 || code > 299) {
    fail(QStringLiteral("GitHub API returned %1: %2")
             .arg(QString::number(code), clipText(text, errorBodyLimit, QStringLiteral("..."))),
         address);
  }
  if (text.trimmed().isEmpty()) co_return std::nullopt;
  try {
    co_return Json::parse(bytes.toStdString());
  } catch (const Json::exception& error) {
    fail(QStringLiteral("the response is not JSON: ") + QString::fromUtf8(error.what()), address);
  }
}
