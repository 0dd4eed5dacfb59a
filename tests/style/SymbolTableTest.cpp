// Every symbol name the application can show has an icon: the names in the catalogue, the built-in
// tiles, the prompt editor's instruction groups, the tiles the store makes, and every name the views
// write in their QML.

#include "style/SymbolTable.h"

#include "model/CustomPromptActions.h"
#include "model/DefaultTiles.h"
#include "model/LibraryCatalogue.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/panel/StoreOnFakes.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace Qt::StringLiterals;

namespace {

// The symbol names a QML text writes: string literals in the value of a property called `symbol`
// or ending in `Symbol`, up to the end of that value (a ';', ',' or '}' outside quotes, or the line).
QStringList symbolNamesInQml(const QString &qml)
{
    // The word boundary and the required colon let iconSymbol match, but not a declaration such as
    // "required property string symbol", which has no colon. The pattern also matches inside the
    // text "symbol: not.a.name", but that value then holds only one quote, so no literal comes out
    // of it.
    static const QRegularExpression property(uR"re(\b(?:symbol|\w+Symbol)\s*:)re"_s);
    // Matches one double- or single-quoted literal with no escapes. Only the capture group for the
    // quote kind that matched is non-null.
    static const QRegularExpression literal(uR"re("([^"\\]*)"|'([^'\\]*)')re"_s);
    QStringList names;
    for (const QRegularExpressionMatch &match : property.globalMatch(qml)) {
        QChar quote;
        // The value is scanned from just after the colon up to the end of the line at most.
        qsizetype end = match.capturedEnd();
        for (; end < qml.size() && qml.at(end) != u'\n'; ++end) {
            const QChar c = qml.at(end);
            // Inside quotes, separators do not end the value, and a quote of the other kind is
            // plain text.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u';' || c == u',' || c == u'}') {
                // In "{ symbol: "highlighter", color: "#0A84FF" }" the comma stops the value, so
                // the colour literal is never taken as a name.
                break;
            }
        }
        // The slice leaves out the terminator. A ternary value keeps both of its literals, which
        // gives both names.
        const QString value = qml.sliced(match.capturedEnd(), end - match.capturedEnd());
        for (const QRegularExpressionMatch &text : literal.globalMatch(value))
            names.append(text.captured(1).isNull() ? text.captured(2) : text.captured(1));
    }
    return names;
}

// The expected list covers a value ended by ';', a ternary with both quote kinds, objects in an
// array, and a property ending in Symbol. The last three lines of the QML must give nothing.
TEST(SymbolNamesInQml, AreFoundInEveryFormTheViewsUse)
{
    const QString qml = uR"(
        SymbolIcon { symbol: "sparkles"; color: Theme.accent }
        SymbolIcon {
            symbol: viewModel.isAdded ? "minus.circle.fill" : 'plus.circle'
        }
        readonly property var steps: [{ symbol: "highlighter", color: "#0A84FF" }, { symbol: "command" }]
        IconButton { iconSymbol: "doc.on.doc"; text: qsTranslate("Quillmere", "Copy") }
        required property string symbol
        Text { text: "symbol: not.a.name" }
        Accessible.name: "xmark"
    )"_s;
    EXPECT_EQ(symbolNamesInQml(qml), (QStringList{u"sparkles"_s, u"minus.circle.fill"_s, u"plus.circle"_s,
                                                  u"highlighter"_s, u"command"_s, u"doc.on.doc"_s}));
}

// EXPECT rather than ASSERT, so every missing name in a run is reported with where it came from.
void expectIcon(const QString &name, const QString &where)
{
    EXPECT_TRUE(style::symbolIconFile(name).has_value())
        << "no icon for \"" << name.toStdString() << "\" (" << where.toStdString() << ")";
}

// The catalogue's categories and prompts, the default tile groups and tiles, and the instruction
// groups are each checked name by name.
TEST(SymbolTable, HasAnIconForEveryNameInTheCatalogueAndTheBuiltInTiles)
{
    for (const model::LibraryCategory &category : model::libraryCategories()) {
        expectIcon(category.icon, u"category "_s + category.id);
        for (const model::LibraryPrompt &prompt : category.prompts)
            expectIcon(prompt.icon, u"library prompt "_s + prompt.name);
    }
    for (const model::TileGroup &group : model::defaultTileGroups()) {
        expectIcon(group.icon, u"group "_s + group.name);
        for (const model::AITile &tile : group.tiles)
            expectIcon(tile.icon, u"built-in tile "_s + tile.title);
    }
    for (const model::CustomPromptActionGroup &group : model::customPromptActionGroups())
        expectIcon(group.icon, u"instruction group "_s + group.id);
    // An unknown action code must still map to a name that has an icon.
    expectIcon(model::iconForActionCode(u"no-such-action"_s), u"unknown instruction"_s);
}

// The custom prompt tile is added through the store so that the icon name checked is the one the
// store assigns.
TEST(SymbolTable, HasAnIconForTheTilesTheStoreMakes)
{
    quillmere::testing::StoreOnFakes fakes;
    model::CustomPrompt prompt;
    prompt.id = QUuid::createUuid();
    prompt.name = u"Mine"_s;
    prompt.prompt = u"Say it twice"_s;
    fakes.store.addCustomPromptTile(prompt);
    for (const model::AITile &tile : fakes.store.enabledTiles())
        expectIcon(tile.icon, u"tile "_s + tile.title);
    // Custom prompt tiles of older versions, still in stored groups.
    expectIcon(u"square.and.pencil"_s, u"older custom prompt tile"_s);
}

// QUILLMERE_SOURCE_DIR must point at the source tree. Every .qml file under src is scanned
// recursively, and the test stops at the first file it cannot open.
TEST(SymbolTable, HasAnIconForEveryNameTheViewsWrite)
{
    QDirIterator files(QStringLiteral(QUILLMERE_SOURCE_DIR "/src"), {u"*.qml"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        for (const QString &name : symbolNamesInQml(QString::fromUtf8(file.readAll())))
            expectIcon(name, file.fileName());
    }
}

// The strict less-than also rejects duplicate names. Every icon must mention currentColor and
// parse as valid SVG.
TEST(SymbolTable, IsSortedAndEveryIconIsATintableSvg)
{
    const QStringList names = style::symbolNames();
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_LT(names.at(i - 1), names.at(i)) << "the table must stay sorted for its lookup";
    for (const QString &name : names) {
        // This dereference relies on every name in symbolNames having a file.
        QFile file(*style::symbolIconFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray svg = file.readAll();
        EXPECT_TRUE(svg.contains("currentColor")) << name.toStdString();
        EXPECT_TRUE(QSvgRenderer(svg).isValid()) << name.toStdString();
    }
}

// section(u'/', -2) keeps the last two path parts, such as a folder and its file name. That lets
// the table's paths be compared with the files found in the source folder.
TEST(SymbolTable, KeepsOnlyTheIconsItUses)
{
    QSet<QString> used;
    for (const QString &name : style::symbolNames())
        used.insert(style::symbolIconFile(name)->section(u'/', -2));
    // The neutral icon for unknown names counts as used, even though no name maps to it.
    used.insert(style::symbolIconFileOrNeutral(u"no.such.symbol"_s).section(u'/', -2));
    QDirIterator files(QStringLiteral(QUILLMERE_SOURCE_DIR "/src/style/icons"), {u"*.svg"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next().section(u'/', -2);
        EXPECT_TRUE(used.contains(file)) << file.toStdString() << " is not used: run scripts/refresh-icons.sh";
    }
}

// The log is captured before any lookup. Asking twice for the same unknown name must return the
// same existing file and warn once, and a known name must add no warning, leaving one message in
// all.
TEST(SymbolTable, ShowsANeutralIconForAnUnknownNameAndWarnsOnce)
{
    const LogCapture log("quillmere.style", QtWarningMsg);
    const QString first = style::symbolIconFileOrNeutral(u"made.up.symbol"_s);
    const QString second = style::symbolIconFileOrNeutral(u"made.up.symbol"_s);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(log.countContaining(u"made.up.symbol"_s), 1);
    EXPECT_EQ(style::symbolIconFileOrNeutral(u"sparkles"_s), *style::symbolIconFile(u"sparkles"_s));
    EXPECT_EQ(log.messages().size(), 1);
}

} // namespace
