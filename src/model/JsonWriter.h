#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillmere::model {

// A compact JSON writer straight into UTF-8 bytes. The stores are re-encoded on every change,
// and building QJsonObjects first costs several times more than writing the text directly.
class JsonWriter {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // Inside an object: the next member's key; a value must follow.
    void key(QLatin1StringView name);
    void value(const QString &text);
    // The canonical upper-case form ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
    void value(const QUuid &uuid);
    void value(qint64 number);
    void value(bool flag);
    void value(const QStringList &texts);

    template <typename T> void member(QLatin1StringView name, const T &v)
    {
        key(name);
        value(v);
    }
    // Absent optionals write no member at all (never null).
    template <typename T> void optionalMember(QLatin1StringView name, const std::optional<T> &v)
    {
        if (v)
            member(name, *v);
    }

    [[nodiscard]] QByteArray take() { return std::move(m_out); }

private:
    void open(char bracket);
    void close(char bracket);
    void separate();
    void appendEscaped(const QString &text);

    QByteArray m_out;
    bool m_needsComma = false;
};

} // namespace quillmere::model
