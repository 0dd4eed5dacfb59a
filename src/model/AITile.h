#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QMetaType>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace quillmere::model {

class JsonWriter;

// One writing tool as the panel shows it: a built-in action, the free instruction
// ("command"), a custom prompt's tile ("custom_<UUID>") or an older prompt-only tile.
struct AITile {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QString color MEMBER color)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    Q_PROPERTY(qint64 sortOrder MEMBER sortOrder)
    Q_PROPERTY(bool useGradient MEMBER useGradient)
    Q_PROPERTY(QString action READ actionOrEmpty)

public:
    QUuid id;
    QString title;
    QString icon;
    QString prompt;
    QString color;
    bool isEnabled = true;
    qint64 sortOrder = 0;
    bool useGradient = true;
    std::optional<QString> action;
    std::optional<QStringList> actionCodes;
    std::optional<QString> sourceLanguage;

    [[nodiscard]] QString actionOrEmpty() const { return action.value_or(QString()); }
    [[nodiscard]] bool hasAction(QStringView code) const { return action && *action == code; }

    void writeJson(JsonWriter &writer) const;
    // Throws json::DecodeError for a tile that breaks the stored form.
    [[nodiscard]] static AITile fromJson(const QJsonObject &object);

    friend bool operator==(const AITile &, const AITile &) = default;
};

} // namespace quillmere::model

Q_DECLARE_METATYPE(quillmere::model::AITile)
