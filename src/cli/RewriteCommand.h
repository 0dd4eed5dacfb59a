#pragma once

#include "CliArguments.h"
#include "Console.h"
#include "StreamPrinter.h"

#include "backend/RewriteRequest.h"
#include "model/AITile.h"

#include <QObject>

#include <functional>
#include <variant>

namespace quillmere::backend {
class AIService;
}

namespace quillmere::cli {

// `rewrite`: builds the request the panel would send for the chosen tool and prints the answer.
class RewriteCommand : public QObject {
    Q_OBJECT
public:
    RewriteCommand(backend::AIService &service, Console &console, QObject *parent = nullptr);

    // The request for the invocation's tool, action or instruction on this text, or the message
    // of a usage problem. `tiles` are the user's tiles as the panel lists them.
    [[nodiscard]] static std::variant<backend::RewriteRequest, QString>
    requestFor(const Invocation &invocation, const QString &text, const QList<model::AITile> &tiles);

    // Runs the request; done gets the exit status.
    void run(const backend::RewriteRequest &request, std::function<void(int)> done);

private:
    backend::AIService &m_service;
    Console &m_console;
    StreamPrinter m_printer;
};

} // namespace quillmere::cli
