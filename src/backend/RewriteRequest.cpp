/*
 * Builds the compact JSON body of a writing request and derives its wait in seconds from the
 * prompt's grapheme count.
 */
#include "RewriteRequest.h"

#include "text/Graphemes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::backend {

QByteArray RewriteRequest::body() const
{
    QJsonObject object{{u"prompt"_s, prompt}, {u"stream"_s, true}};
    if (action)
        object.insert(u"action"_s, *action);
    if (instruction)
        object.insert(u"instruction"_s, *instruction);
    if (text)
        object.insert(u"text"_s, *text);
    if (!actions.isEmpty())
        object.insert(u"actions"_s, QJsonArray::fromStringList(actions));
    // Unlike the other optional strings, which are sent even when empty, an empty source language
    // is left out.
    if (sourceLanguage && !sourceLanguage->isEmpty())
        object.insert(u"sourceLanguage"_s, *sourceLanguage);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

int RewriteRequest::timeoutSeconds() const
{
    // Integer division: 4,000 graphemes give 10 + 45 = 55 seconds, and 102,000 or more reach the
    // 300 cap.
    return static_cast<int>(std::min<qsizetype>(300, text::graphemeCount(prompt) / 400 + 45));
}

} // namespace quillmere::backend
