/*
 * Turns a rewrite invocation into the request the panel would send and runs it against the AI
 * service, printing the answer through a StreamPrinter. requestFor is static and pure: it picks a
 * free instruction, a direct action or a user tile found by title, and returns either a request or
 * a usage message for the caller to report. run then streams pieces to the printer, ends with the
 * final text or an error, and reports the exit status through done.
 */
#include "RewriteCommand.h"

#include "actions/ActionCodes.h"
#include "backend/AIService.h"
#include "model/LibraryCatalogue.h"
#include "panel/PanelRequests.h"

using namespace Qt::StringLiterals;

namespace quillmere::cli {

namespace {

// Returns the first tile whose shown title or stored title equals title, ignoring case; the
// pointer points into tiles, so it is valid only while that list lives.
const model::AITile *findTile(const QList<model::AITile> &tiles, const QString &title)
{
    for (const model::AITile &tile : tiles) {
        if (model::displayTitle(tile).compare(title, Qt::CaseInsensitive) == 0 ||
            tile.title.compare(title, Qt::CaseInsensitive) == 0)
            return &tile;
    }
    return nullptr;
}

QString noTextMessage()
{
    return u"no text to work on: give it as an argument or on standard input"_s;
}

} // namespace

RewriteCommand::RewriteCommand(backend::AIService &service, Console &console, QObject *parent)
    : QObject(parent), m_service(service), m_console(console), m_printer(console.out)
{
}

std::variant<backend::RewriteRequest, QString>
RewriteCommand::requestFor(const Invocation &invocation, const QString &text, const QList<model::AITile> &tiles)
{
    if (invocation.instruction) {
        if (panel::isBlank(*invocation.instruction))
            return QString::fromUtf16(panel::emptyInstructionMessage);
        return panel::instructionRequest(*invocation.instruction, text);
    }
    // An action given directly gets a bare tile with only that action set, so it is routed exactly
    // like a panel tile.
    model::AITile tile;
    if (invocation.action) {
        tile.action = *invocation.action;
    } else {
        const model::AITile *found = findTile(tiles, *invocation.tool);
        if (found == nullptr) {
            QStringList titles;
            for (const model::AITile &candidate : tiles)
                titles.append(model::displayTitle(candidate));
            // The message lists each tile's shown title, joined with commas, so the user can retry
            // with one of them.
            return u"no tool titled \"%1\"; your tools: %2"_s.arg(*invocation.tool, titles.join(u", "_s));
        }
        tile = *found;
    }
    // As in the panel: a built-in tool needs text, except the free instruction's own action.
    if (panel::routeFor(tile) == panel::TileRoute::instruction) {
        if (panel::isBlank(tile.prompt))
            return QString::fromUtf16(panel::emptyInstructionMessage);
        return panel::instructionRequest(tile.prompt, text);
    }
    if (panel::isBlank(text) && !tile.hasAction(u"command"))
        return noTextMessage();
    return *panel::requestForTile(tile, text);
}

void RewriteCommand::run(const backend::RewriteRequest &request, std::function<void(int)> done)
{
    // A bilingual answer is laid out at the end, so it is shown whole.
    const bool streams = !(request.action && actions::isBilingualTranslation(*request.action));
    m_service.streamRewrite(
        request, this,
        [this, streams](const QString &piece) {
            if (streams)
                m_printer.delta(piece);
        },
        [this, done](const backend::RewriteResult &result) {
            // On failure, restart ends any half-printed line before the error goes to standard
            // error, and the status is 1.
            if (const auto *error = std::get_if<backend::AIServiceError>(&result)) {
                m_printer.restart();
                m_console.err << panel::errorMessage(*error) << Qt::endl;
                done(1);
                return;
            }
            m_printer.finish(std::get<QString>(result));
            done(0);
        },
        [this] {
            // The answer will start over, so the printer forgets the partial text and begins a
            // fresh line.
            m_printer.restart();
            m_console.err << u"Connection lost; trying again."_s << Qt::endl;
        });
}

} // namespace quillmere::cli
