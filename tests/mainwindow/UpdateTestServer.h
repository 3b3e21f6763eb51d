/*
 * Serves each accepted connection by reading until the blank line that ends the request headers,
 * then writing one canned reply. The constructor starts listening on a free local port, and every
 * connection's readyRead goes to serve(). serve() looks the requested path up in answers and
 * records it in requested. The test fills answers before the wizard asks for anything and reads
 * requested afterwards. Paths with no entry get a 404 reply.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the update check: it answers GET
// requests from a table of paths. An answer can stop after part of its body
// and keep the connection open, like a stalled download.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <vector>

namespace testsupport {

class UpdateTestServer : public QObject {
public:
    // A sendOnly of 0 or more writes that many body bytes and leaves the socket open. An empty
    // location adds no Location header.
    struct Answer {
        Answer(int status = 200, QByteArray body = {}, qint64 sendOnly = -1, QByteArray location = {})
            : status(status), body(std::move(body)), sendOnly(sendOnly), location(std::move(location)) {}
        int status;
        QByteArray body;
        qint64 sendOnly;      // body bytes sent before stalling; -1 all
        QByteArray location;  // a redirect's target
    };

    UpdateTestServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection on each signal. Parenting each socket to the server
            // object deletes the sockets along with it.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }

    QString address() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString url(const QString& path) const { return address() + path; }

    std::map<QByteArray, Answer> answers;
    std::vector<QByteArray> requested;

private:
    void serve(QTcpSocket* socket) {
        // A request can arrive over several readyRead calls, so each socket's bytes build up here.
        // operator[] starts an empty buffer the first time a socket is seen.
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        // Only the request line is read, and headers are ignored: "GET /a HTTP/1.1" split on
        // spaces gives "/a" as the second word. A line with no second word yields an empty path,
        // which then gets the 404.
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
        requested.push_back(path);
        const auto it = answers.find(path);
        // The answer is copied, so later changes to the table do not touch a reply already being
        // written.
        const Answer answer = it != answers.end() ? it->second : Answer(404, "Not here");
        const QByteArray reason = answer.status == 200   ? "OK"
                                  : answer.status == 404 ? "Not Found"
                                  : answer.status == 302 ? "Found"
                                                         : "Error";
        const QByteArray location = answer.location.isEmpty() ? QByteArray() : "\r\nLocation: " + answer.location;
        // Content-Length always gives the full body size, even when sendOnly cuts the body short.
        // The client therefore keeps waiting for bytes that never come.
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason + location +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
        if (answer.sendOnly >= 0) {
            socket->write(answer.body.left(answer.sendOnly));
            return;  // stalls with the connection open
        }
        socket->write(answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

}  // namespace testsupport
