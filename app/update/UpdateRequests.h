#pragma once
// Requests to the update server: only addresses the update check may fetch
// (https, or plain http to this machine), redirects checked the same way,
// and a time limit on silence.
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace gemo {

bool isAllowedUpdateAddress(const QUrl& url);

// A GET that gives up after `silenceMs` without data. A redirect to an
// address that is not allowed aborts the reply after calling `refused`.
QNetworkReply* getUpdateFile(QNetworkAccessManager& net, const QUrl& url, int silenceMs,
                             std::function<void(const QUrl&)> refused);

// The reply's failure as "404 Not Found" for an HTTP answer, else Qt's text.
QString replyFailureText(QNetworkReply& reply);

// Why a finished reply brought no file because of a redirect, empty when
// that was not the reason: the address it was sent on to is not allowed
// (`refused`, as getUpdateFile told it, or one the network layer would not
// follow itself), or it was sent on more times than are followed.
QString redirectFailureText(QNetworkReply& reply, const QString& refused);

}  // namespace gemo
