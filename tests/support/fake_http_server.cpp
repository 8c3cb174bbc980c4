#include "support/fake_http_server.h"

#include <QTcpSocket>
#include <memory>
#include <optional>

namespace {

// A whole request at the start of `buffer`, taken out of it; none while
// part of it is still to come.
std::optional<ReceivedRequest> takeRequest(QByteArray& buffer) {
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return std::nullopt;
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  ReceivedRequest request;
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  request.method = requestLine.value(0);
  const QByteArray target = requestLine.value(1);
  const qsizetype queryStart = target.indexOf('?');
  request.path = queryStart < 0 ? target : target.left(queryStart);
  request.query = queryStart < 0 ? QByteArray() : target.mid(queryStart + 1);
  qsizetype contentLength = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    const QByteArray name = lines[i].left(colon);
    const QByteArray value = lines[i].mid(colon + 1).trimmed();
    request.headers.append({name, value});
    if (name.compare("content-length", Qt::CaseInsensitive) == 0)
      contentLength = value.toLongLong();
  }
  const qsizetype bodyStart = headerEnd + 4;
  if (buffer.size() < bodyStart + contentLength) return std::nullopt;
  request.body = buffer.mid(bodyStart, contentLength);
  buffer.remove(0, bodyStart + contentLength);
  return request;
}

QByteArray statusLine(int status) {
  return "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
}

}  // namespace

QList<QByteArray> ReceivedRequest::headerNames() const {
  QList<QByteArray> names;
  for (const auto& [name, value] : headers) names.append(name);
  return names;
}

QByteArray ReceivedRequest::header(const QByteArray& name) const {
  for (const auto& [headerName, value] : headers) {
    if (headerName.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return QByteArray();
}

FakeHttpServer::FakeHttpServer() {
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      ++openConnections_;
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket,
                       [this, socket, buffer] { readFrom(socket, *buffer); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        --openConnections_;
        socket->deleteLater();
      });
    }
  });
}

QUrl FakeHttpServer::url() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void FakeHttpServer::readFrom(QTcpSocket* socket, QByteArray& buffer) {
  buffer += socket->readAll();
  while (std::optional<ReceivedRequest> request = takeRequest(buffer)) {
    requests_.push_back(std::move(*request));
    answer(socket);
  }
}

void FakeHttpServer::answer(QTcpSocket* socket) {
  ScriptedResponse response{500, "no scripted response"};
  if (!responses_.empty()) {
    response = std::move(responses_.front());
    responses_.pop_front();
  }
  if (response.stall == ScriptedResponse::Stall::beforeHeaders) return;
  // A stalled body promises more than it sends.
  const qsizetype promised =
      response.body.size() + (response.stall == ScriptedResponse::Stall::afterHeaders ? 100 : 0);
  socket->write(statusLine(response.status) + "Content-Type: application/json\r\nContent-Length: " +
                QByteArray::number(promised) + "\r\n\r\n" + response.body);
}
