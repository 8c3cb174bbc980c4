#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "common/scheduler.h"

// A request to the issue tracker that failed. The message names the request's
// address and never holds the access token.
class GitHubRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// JSON requests to a GitHub-style REST API under `endpoint`, authorised by a
// token. A request has 15 s to connect and send, 15 s more until the
// response's headers arrive and 15 s more to read its body. Its connection is
// closed when it ends, however it ends. The client must outlive its requests.
class GitHubClient {
 public:
  static constexpr Milliseconds phaseLimit{15000};

  GitHubClient(QUrl endpoint, QString token, Scheduler& scheduler);

  // The response's JSON, none when its body is empty or blank. Throws
  // GitHubRequestError when the request fails, the status is not a 2xx one or
  // the body is not UTF-8 JSON.
  QCoro::Task<std::optional<nlohmann::json>> get(QString path, QString query);
  QCoro::Task<std::optional<nlohmann::json>> post(QString path, nlohmann::ordered_json body);

 private:
  QCoro::Task<std::optional<nlohmann::json>> send(QByteArray method, QUrl address, QByteArray body);
  QUrl address(const QString& path, const QString& query) const;
  [[noreturn]] void fail(QString message, const QUrl& address) const;

  QUrl endpoint_;
  QString token_;
  Scheduler& scheduler_;
};
