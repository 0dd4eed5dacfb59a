/*
 * Turns a refusal into a compact JSON object. "error" is always present, and "message" is added
 * only when the message is not empty.
 */
#include "RequestError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server::net {

using namespace Qt::Literals::StringLiterals;

std::string RequestError::body() const
{
    QJsonObject object{{u"error"_s, QString::fromStdString(code)}};
    if (!message.empty())
        object.insert(u"message"_s, QString::fromStdString(message));
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace quillmere::server::net
