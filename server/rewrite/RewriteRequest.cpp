/*
 * Turns a raw request body into either a RewriteRequest or a RequestError, returning the first
 * problem it meets. parseRewriteRequest parses the JSON and refuses unknown members. It then
 * requires a string prompt, reads the optional string members through readOptionalString and
 * collects the actions array. Last, it enforces the character limit, which answers 413 rather than
 * 400. Action codes are not checked here.
 */
#include "RewriteRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::server {

using namespace Qt::Literals::StringLiterals;

namespace {

// Every shape error shares status 400 and the code invalid_request; only the message differs.
RequestError invalid(const std::string &message)
{
    return {400, "invalid_request", message};
}

// Reads an optional string member; a present member of another type is an error.
bool readOptionalString(const QJsonObject &object, const QString &key, std::optional<QString> &out,
                        std::optional<RequestError> &error)
{
    // An absent member leaves `out` untouched, so it stays nullopt. A member set to JSON null
    // counts as present and is refused as not a string.
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return true;
    if (!it->isString()) {
        error = invalid(u"\"%1\" must be a string"_s.arg(key).toStdString());
        return false;
    }
    out = it->toString();
    return true;
}

} // namespace

bool RewriteRequest::isWarmUp() const
{
    // A missing "actions" and an empty array look the same here, since the parser leaves the list
    // empty in both cases; a "stream" member does not stop a request from being the warm-up.
    return prompt == "ping"_L1 && !action && !instruction && !text && actions.isEmpty() && !sourceLanguage;
}

std::variant<RewriteRequest, RequestError> parseRewriteRequest(std::string_view body, qsizetype maxPromptChars)
{
    QJsonParseError parseError;
    // fromRawData wraps the caller's bytes without copying them, which is enough because the
    // document is built before this function returns.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &parseError);
    // A syntax error answers invalid_json rather than invalid_request, so a client can tell
    // malformed JSON from a wrong shape.
    if (parseError.error != QJsonParseError::NoError)
        return RequestError{400, "invalid_json", "the body is not valid JSON"};
    if (!document.isObject())
        return invalid("the body must be a JSON object");
    const QJsonObject object = document.object();

    // Members outside this list are refused, so a misspelt "actoin" fails with 400 instead of
    // being ignored.
    static const QStringList known{u"prompt"_s, u"stream"_s,  u"action"_s,        u"instruction"_s,
                                   u"text"_s,   u"actions"_s, u"sourceLanguage"_s};
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key()))
            return invalid(u"unknown field \"%1\""_s.arg(it.key()).toStdString());
    }

    RewriteRequest request;
    // value() of a missing key is undefined, not a string, so a body without "prompt" fails here;
    // prompt is the only required member.
    const QJsonValue prompt = object.value(u"prompt"_s);
    if (!prompt.isString())
        return invalid("\"prompt\" must be a string");
    request.prompt = prompt.toString();

    // "stream" is only type-checked; its value is not stored in the request.
    if (object.contains(u"stream"_s) && !object.value(u"stream"_s).isBool())
        return invalid("\"stream\" must be true or false");

    std::optional<RequestError> error;
    // The || chain stops at the first reader that fails, and that reader has filled `error`, so
    // dereferencing it below is valid; members are checked in this order and the first bad one
    // names the error.
    if (!readOptionalString(object, u"action"_s, request.action, error) ||
        !readOptionalString(object, u"instruction"_s, request.instruction, error) ||
        !readOptionalString(object, u"text"_s, request.text, error) ||
        !readOptionalString(object, u"sourceLanguage"_s, request.sourceLanguage, error)) {
        return *error;
    }

    // An empty array is accepted; duplicate codes are kept as given.
    if (const auto it = object.constFind(u"actions"_s); it != object.constEnd()) {
        if (!it->isArray())
            return invalid("\"actions\" must be an array of strings");
        for (const QJsonValue &value : it->toArray()) {
            if (!value.isString())
                return invalid("\"actions\" must be an array of strings");
            request.actions.append(value.toString());
        }
    }

    // Only prompt, instruction and text are limited; absent optionals become nullptr and are
    // skipped. size() counts UTF-16 code units, so with a limit of 200000 a text of 200001 units
    // is answered 413, however short the other fields are.
    for (const QString *field : {&request.prompt, request.instruction ? &*request.instruction : nullptr,
                                 request.text ? &*request.text : nullptr}) {
        if (field && field->size() > maxPromptChars) {
            return RequestError{413, "prompt_too_long",
                                "the text is longer than " + std::to_string(maxPromptChars) + " characters"};
        }
    }
    return request;
}

} // namespace quillmere::server
