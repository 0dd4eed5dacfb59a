#include "XdgAutostart.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace quillmere::platform {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kEntryName = u"quillmere.desktop"_s;

// Characters that make an Exec argument need double quotes.
bool needsQuoting(const QString &argument)
{
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    return std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); });
}

// The desktop entry value of `value` as a string type: backslashes and control characters escaped.
QString escapedString(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += u"\\\\"_s;
        else if (c == u'\n')
            escaped += u"\\n"_s;
        else if (c == u'\t')
            escaped += u"\\t"_s;
        else if (c == u'\r')
            escaped += u"\\r"_s;
        else
            escaped += c;
    }
    return escaped;
}

// Whether the entry's main group switches it off (as desktop settings do when the user unticks it).
bool isSwitchedOff(const QString &entry)
{
    bool inMainGroup = false;
    for (const QStringView line : QStringView(entry).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            inMainGroup = trimmed == u"[Desktop Entry]";
        else if (inMainGroup && (trimmed == u"Hidden=true" || trimmed == u"X-GNOME-Autostart-enabled=false"))
            return true;
    }
    return false;
}

// The executable as the one argument of an Exec line: quoted when it holds a reserved character,
// '%' doubled so it is no field code, then escaped as a string value.
QString execValue(const QString &executablePath)
{
    QString argument = executablePath;
    if (needsQuoting(argument)) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        argument = u'"' + quoted + u'"';
    }
    argument.replace(u"%"_s, u"%%"_s);
    return escapedString(argument);
}
} // namespace

XdgAutostart::XdgAutostart(QString autostartDirectory, QString executablePath)
    : m_autostartDirectory(std::move(autostartDirectory)), m_executablePath(std::move(executablePath))
{
}

QString XdgAutostart::defaultAutostartDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart"_s;
}

QString XdgAutostart::entryPath() const
{
    return m_autostartDirectory + u'/' + kEntryName;
}

bool XdgAutostart::registerApp()
{
    if (m_executablePath.isEmpty())
        return fail(u"the application's executable path is unknown"_s);
    // A desktop entry cannot name a program whose path contains '=' (quoted or not).
    if (m_executablePath.contains(u'='))
        return fail(
            u"the executable path %1 contains '=', which an autostart entry cannot hold"_s.arg(m_executablePath));

    const QString entry = u"[Desktop Entry]\n"
                          u"Type=Application\n"
                          u"Name=Quillmere\n"
                          u"Exec="_s +
                          execValue(m_executablePath) +
                          // Started at login: into the tray, without opening the window.
                          u" --background\n"
                          u"Terminal=false\n"
                          u"X-GNOME-Autostart-enabled=true\n"_s;
    QString error;
    if (!makeParentFolder(entryPath(), &error) ||
        !replaceFileAtomically(
            entryPath(), entry.toUtf8(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, &error))
        return fail(error);
    return succeed();
}

bool XdgAutostart::unregisterApp()
{
    QFile entry(entryPath());
    if (!entry.exists() || entry.remove())
        return succeed();
    return fail(u"could not remove %1: %2"_s.arg(QDir::toNativeSeparators(entryPath()), entry.errorString()));
}

bool XdgAutostart::isRegistered() const
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !isSwitchedOff(QString::fromUtf8(entry.readAll()));
}

bool XdgAutostart::succeed()
{
    m_errorString.clear();
    return true;
}

bool XdgAutostart::fail(const QString &error)
{
    m_errorString = error;
    return false;
}

} // namespace quillmere::platform
