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

}  // namespace gemo
