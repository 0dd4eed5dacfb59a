#pragma once

#include "support/server/ServerProcess.h"

#include <QJsonObject>
#include <QStringList>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace quillmere::testing {

// A rewrite answer as the client reads it: every "data: " line that holds a JSON object is an event.
struct StreamResult {
    int status = 0; // 0 when no response came
    httplib::Error error = httplib::Error::Success;
    std::string contentType;
    std::string body;
    QList<QJsonObject> events;
    QStringList deltas;
    bool completed = false;
    std::optional<QString> errorMessage;

    [[nodiscard]] QString text() const { return deltas.join(QString()); }
};

[[nodiscard]] std::string bearer(const std::string &key = kTestKey);

// POSTs to /functions/v1/rewrite and reads the whole answer. `onData` sees the result after every piece.
[[nodiscard]] StreamResult postRewrite(int port, const QByteArray &body, const std::string &authorization = bearer(),
                                       std::chrono::seconds readTimeout = std::chrono::seconds(20),
                                       const std::function<void(const StreamResult &)> &onData = {});

// POSTs a body and returns the plain response (status, headers, body).
[[nodiscard]] httplib::Result postTo(int port, const std::string &path, const std::string &body,
                                     const std::string &authorization = bearer());

} // namespace quillmere::testing
