/*
 * Searches library and custom prompts for a query and describes each hit. searchPrompts collects
 * matches from the library first and then from the custom prompts, drops repeats by identifier,
 * and sorts by title with the default collator. PanelSearchResult derives its identifier, title
 * and icon from whichever prompt alternative it holds.
 */
#include "PanelSearch.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::panel {

namespace {

bool matches(const QString &name, const QString &promptText, QStringView query)
{
    // A prompt matches when the query occurs in either its name or its prompt text, ignoring case.
    return name.contains(query, Qt::CaseInsensitive) || promptText.contains(query, Qt::CaseInsensitive);
}

} // namespace

QString PanelSearchResult::identifier() const
{
    if (const auto *custom = std::get_if<model::CustomPrompt>(&prompt))
        return u"custom:"_s + custom->id.toString(QUuid::WithoutBraces).toUpper();
    const auto &library = std::get<model::LibraryPrompt>(prompt);
    // Category name, subcategory and name are joined by em dashes, so equal prompts listed in two
    // places yield one identifier.
    return u"lib:"_s + library.categoryName + u'\u2014' + library.subcategory + u'\u2014' + library.name;
}

QString PanelSearchResult::title() const
{
    // Both alternatives carry a name, so one generic lambda covers them.
    return std::visit([](const auto &p) { return p.name; }, prompt);
}

QString PanelSearchResult::icon() const
{
    if (const auto *library = std::get_if<model::LibraryPrompt>(&prompt))
        return library->icon;
    // Every custom prompt shares one fixed symbol.
    return u"wand.and.sparkles.inverse"_s;
}

QList<PanelSearchResult> searchPrompts(QStringView query, const QList<model::LibraryCategory> &library,
                                       const QList<model::CustomPrompt> &customPrompts)
{
    // The query is trimmed first: a blank or whitespace-only query returns no results.
    const QStringView needle = query.trimmed();
    if (needle.isEmpty())
        return {};
    QList<PanelSearchResult> results;
    QSet<QString> seen;
    // Keeps the first result for each identifier; later ones with the same identifier are dropped.
    const auto addOnce = [&](PanelSearchResult result) {
        QString identifier = result.identifier();
        if (seen.contains(identifier))
            return;
        seen.insert(std::move(identifier));
        results.append(std::move(result));
    };
    for (const model::LibraryCategory &category : library) {
        for (const model::LibraryPrompt &prompt : category.prompts) {
            // Library prompts whose action is "command" are skipped.
            if (prompt.action == u"command"_s)
                continue;
            if (matches(prompt.name, prompt.prompt, needle))
                addOnce({prompt});
        }
    }
    for (const model::CustomPrompt &prompt : customPrompts) {
        if (matches(prompt.name, prompt.prompt, needle))
            addOnce({prompt});
    }
    // A default-constructed QCollator compares in the default locale, and the stable sort keeps
    // insertion order, library before custom, for equal titles.
    QCollator collator;
    std::ranges::stable_sort(results, [&collator](const PanelSearchResult &a, const PanelSearchResult &b) {
        return collator.compare(a.title(), b.title()) < 0;
    });
    return results;
}

} // namespace quillmere::panel
