#include "app/update/UpdateRequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>

#include "model/UpdateVersionFile.h"

namespace gemo {

namespace {
constexpr int kMaxRedirects = 5;
// The reply's properties: the addresses it was sent to, and that it was
// stopped for being sent on too often or in a circle.
constexpr const char* kVisited = "gemoUpdateVisited";
constexpr const char* kTooManyRedirects = "gemoUpdateTooManyRedirects";
}  // namespace

bool isAllowedUpdateAddress(const QUrl& url) {
    return url.isValid() && isAllowedUpdateUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

QNetworkReply* getUpdateFile(QNetworkAccessManager& net, const QUrl& url, int silenceMs,
                             std::function<void(const QUrl&)> refused) {
    QNetworkRequest request(url);
    request.setTransferTimeout(silenceMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // The check counts the redirects itself, so the network layer's own
    // limit is never the one reached.
    request.setMaximumRedirectsAllowed(kMaxRedirects + 1);
    QNetworkReply* reply = net.get(request);
    reply->setProperty(kVisited, QStringList{url.toString(QUrl::FullyEncoded)});
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, refused](const QUrl& target) {
        if (!isAllowedUpdateAddress(target)) {
            if (refused) refused(target);
            reply->abort();
            return;
        }
        // A circle would go on until the limit; it is stopped where it closes.
        QStringList visited = reply->property(kVisited).toStringList();
        const QString address = target.toString(QUrl::FullyEncoded);
        if (visited.size() > kMaxRedirects || visited.contains(address)) {
            reply->setProperty(kTooManyRedirects, true);
            reply->abort();
            return;
        }
        reply->setProperty(kVisited, visited << address);
        emit reply->redirectAllowed();
    });
    return reply;
}

QString redirectFailureText(QNetworkReply& reply, const QString& refused) {
    const QString notAllowed = QStringLiteral("The update server redirected to an address that is not allowed: ");
    if (!refused.isEmpty()) return notAllowed + refused;
    if (reply.property(kTooManyRedirects).toBool() || reply.error() == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("The update server sent too many redirects.");
    // A redirect the network layer would not follow itself (to another kind
    // of address) still answers the request.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status <= 399 && reply.hasRawHeader("Location")) {
        const QUrl target = reply.url().resolved(QUrl::fromEncoded(reply.rawHeader("Location")));
        if (!isAllowedUpdateAddress(target)) return notAllowed + target.toString();
    }
    return {};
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
