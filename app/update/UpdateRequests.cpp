#include "app/update/UpdateRequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "model/UpdateVersionFile.h"

namespace gemo {

namespace {
constexpr int kMaxRedirects = 5;
}

bool isAllowedUpdateAddress(const QUrl& url) {
    return url.isValid() && isAllowedUpdateUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

QNetworkReply* getUpdateFile(QNetworkAccessManager& net, const QUrl& url, int silenceMs,
                             std::function<void(const QUrl&)> refused) {
    QNetworkRequest request(url);
    request.setTransferTimeout(silenceMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = net.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, refused](const QUrl& target) {
        if (isAllowedUpdateAddress(target)) {
            emit reply->redirectAllowed();
            return;
        }
        if (refused) refused(target);
        reply->abort();
    });
    return reply;
}

QString replyFailureText(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 0 && status.toInt() != 200) {
        const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QString::number(status.toInt()) + (phrase.isEmpty() ? QString() : u' ' + phrase);
    }
    return reply.errorString();
}

}  // namespace gemo
