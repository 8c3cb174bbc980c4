#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <deque>
#include <vector>

// One request as the server read it off the socket.
struct ReceivedRequest {
  QByteArray method;
  QByteArray path;
  QByteArray query;
  // In the order they were sent, names as sent.
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // The names of the headers, in order.
  QList<QByteArray> headerNames() const;
  QByteArray header(const QByteArray& name) const;
};

// What the server does with the next request.
struct ScriptedResponse {
  enum class Stall {
    none,
    // Reads the request and never answers.
    beforeHeaders,
    // Sends the headers and part of the body, then nothing more.
    afterHeaders,
  };

  int status = 200;
  QByteArray body;
  Stall stall = Stall::none;
};

// A small HTTP/1.1 server on the loopback address for tests: it answers the
// requests it receives, in order, with the responses it was given (500 when
// none is left) and keeps every connection open until the client closes it.
class FakeHttpServer {
 public:
  FakeHttpServer();

  // "http://127.0.0.1:<port>".
  QUrl url() const;
  void respond(ScriptedResponse response) { responses_.push_back(std::move(response)); }
  const std::vector<ReceivedRequest>& requests() const { return requests_; }
  // Connections the client has not closed yet.
  int openConnections() const { return openConnections_; }

 private:
  void readFrom(QTcpSocket* socket, QByteArray& buffer);
  void answer(QTcpSocket* socket);

  std::deque<ScriptedResponse> responses_;
  std::vector<ReceivedRequest> requests_;
  int openConnections_ = 0;
  // Last, so that the connections it closes as it goes find the rest intact.
  QTcpServer server_;
};
